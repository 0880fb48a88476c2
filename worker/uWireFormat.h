// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "uAlgorithm.h"

// The byte form of the worker's messages (uWorkerProtocol.h): little-endian fixed-size numbers as
// the machine holds them (both ends are the same program's build), a text or list as its length
// (u32) and then its items. A reader never reads past its bytes: a message cut short or too
// long for its kind throws TWireError, which the host treats as a broken worker.

struct TWireError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TWireWriter {
 public:
  void U8(std::uint8_t i) { Raw(&i, sizeof i); }
  void I32(std::int32_t i) { Raw(&i, sizeof i); }
  void U32(std::uint32_t i) { Raw(&i, sizeof i); }
  void I64(std::int64_t i) { Raw(&i, sizeof i); }
  void F32(float f) { Raw(&f, sizeof f); }
  void Bool(bool l) { U8(l ? 1 : 0); }
  void Text(const std::string& s) {
    U32(static_cast<std::uint32_t>(s.size()));
    Raw(s.data(), s.size());
  }
  void Ints(const std::vector<int>& ar) {
    U32(static_cast<std::uint32_t>(ar.size()));
    Raw(ar.data(), ar.size() * sizeof(int));
  }
  void Raw(const void* p, std::size_t iBytes) {
    m_sBytes.append(static_cast<const char*>(p), iBytes);
  }
  const std::string& Bytes() const { return m_sBytes; }

 private:
  std::string m_sBytes;
};

class TWireReader {
 public:
  TWireReader(const char* pBytes, std::size_t iSize) : m_pBytes(pBytes), m_iSize(iSize) {}
  explicit TWireReader(const std::vector<char>& arBytes)
      : TWireReader(arBytes.data(), arBytes.size()) {}

  std::uint8_t U8() { return Fixed<std::uint8_t>(); }
  std::int32_t I32() { return Fixed<std::int32_t>(); }
  std::uint32_t U32() { return Fixed<std::uint32_t>(); }
  std::int64_t I64() { return Fixed<std::int64_t>(); }
  float F32() { return Fixed<float>(); }
  bool Bool() { return U8() != 0; }
  std::string Text() {
    const std::size_t iLength = Count(1);
    std::string s(m_pBytes + m_iAt, iLength);
    m_iAt += iLength;
    return s;
  }
  std::vector<int> Ints() {
    std::vector<int> ar(Count(sizeof(int)));
    Copy(ar.data(), ar.size() * sizeof(int));
    return ar;
  }
  // A list's length, checked against the bytes left for items of at least iItemBytes each.
  std::size_t Count(std::size_t iItemBytes) {
    const std::size_t iCount = U32();
    if (iCount > (m_iSize - m_iAt) / (iItemBytes == 0 ? 1 : iItemBytes)) {
      throw TWireError("list longer than its message");
    }
    return iCount;
  }
  bool AtEnd() const { return m_iAt == m_iSize; }

 private:
  template <typename T>
  T Fixed() {
    T oValue;
    Copy(&oValue, sizeof oValue);
    return oValue;
  }
  void Copy(void* p, std::size_t iBytes) {
    if (iBytes > m_iSize - m_iAt) {
      throw TWireError("message cut short");
    }
    if (iBytes > 0) {
      std::memcpy(p, m_pBytes + m_iAt, iBytes);
    }
    m_iAt += iBytes;
  }

  const char* m_pBytes;
  std::size_t m_iSize;
  std::size_t m_iAt = 0;
};

// A description without its functions; lHasFactory and lHasActivityText say which it has, so
// that the host can stand in for them.
void WriteDescription(TWireWriter& rOut, const TAlgorithmInfo& oInfo);
TAlgorithmInfo ReadDescription(TWireReader& rIn, bool& rlHasFactory, bool& rlHasActivityText);

// A run's output, figures included.
void WriteOutput(TWireWriter& rOut, const TRunOutput& oOutput);
TRunOutput ReadOutput(TWireReader& rIn);

// The shapes of a preview, in the order drawn: one byte of kind (0 size, 1 path, 2 rectangle)
// before each.
class TRecordedPaintBox final : public IPaintBox2D {
 public:
  void SetSize(float fWidth, float fHeight) override;
  void AddPathShape(const TPathShapeData& rShape) override;
  void AddRectangleShape(const TRectangleShapeData& rShape) override;
  const TWireWriter& Shapes() const { return m_oOut; }
  std::uint32_t Count() const { return m_iCount; }

 private:
  TWireWriter m_oOut;
  std::uint32_t m_iCount = 0;
};
// Draws iCount shapes recorded by TRecordedPaintBox from rIn onto oBox.
void ReplayShapes(TWireReader& rIn, std::uint32_t iCount, IPaintBox2D& oBox);
