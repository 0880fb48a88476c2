// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "uUserDialogs.h"

// The dialogs of a picture-taking program: each is cancelled, so that nothing waits for a user;
// any error box is printed under the program's name and fails the picture.
class TNoDialogs final : public IUserDialogs {
 public:
  explicit TNoDialogs(std::string sProgram) : m_sProgram(std::move(sProgram)) {}

  void ShowError(QWidget*, const QString& sText, QMessageBox::StandardButtons) override {
    std::fprintf(stderr, "%s: %s\n", m_sProgram.c_str(), sText.toLocal8Bit().constData());
    m_lFailed = true;
  }
  QString GetOpenFileName(QWidget*, const TFileDialogRequest&) override { return QString(); }
  QString GetSaveFileName(QWidget*, const TFileDialogRequest&) override { return QString(); }
  TSaveChangesAnswer AskSaveChanges(QWidget*, const QString&) override {
    return TSaveChangesAnswer::Discard;
  }
  bool TuneImageImport(QWidget*, const TImportGreys&, TImportTuning&) override { return false; }
  bool AskAnimationPace(QWidget*, TGifPace&) override { return false; }

  bool HasFailed() const { return m_lFailed; }

 private:
  std::string m_sProgram;
  bool m_lFailed = false;
};
