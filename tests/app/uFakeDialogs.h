// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "uUserDialogs.h"

// Answers the window's dialogs without a modal loop and records what they were asked.
struct TDialogLog {
  struct Error {
    QString sText;
    QMessageBox::StandardButtons enButtons;
  };
  std::vector<Error> arErrors;
  std::vector<TFileDialogRequest> arOpenRequests;
  std::vector<TFileDialogRequest> arSaveRequests;
  std::deque<QString> arFileAnswers;  // the next file dialogs' answers; empty means cancel
  std::vector<QString> arSaveQuestions;
  std::deque<TSaveChangesAnswer> arSaveAnswers;  // the next answers; none left means Discard
  // The import dialog: the tuning each was opened with and the cells it previewed then; the next
  // answers, std::nullopt for "Abbrechen", none left for OK as opened.
  std::vector<TImportTuning> arTuneRequests;
  std::vector<TPixelCellStore> arTunePreviews;
  std::deque<std::optional<TImportTuning>> arTuneAnswers;
  // The text boxes shown (help, about): caption and text.
  std::vector<std::pair<QString, QString>> arTexts;
  // The animation's pace dialog, likewise.
  std::vector<TGifPace> arPaceRequests;
  std::deque<std::optional<TGifPace>> arPaceAnswers;

  QString LastError() const { return arErrors.empty() ? QString() : arErrors.back().sText; }
};

class TFakeDialogs final : public IUserDialogs {
 public:
  explicit TFakeDialogs(std::shared_ptr<TDialogLog> oLog) : m_oLog(std::move(oLog)) {}

  void ShowError(QWidget*, const QString& sText, QMessageBox::StandardButtons enButtons) override {
    m_oLog->arErrors.push_back({sText, enButtons});
  }
  QString GetOpenFileName(QWidget*, const TFileDialogRequest& oRequest) override {
    m_oLog->arOpenRequests.push_back(oRequest);
    return NextAnswer();
  }
  QString GetSaveFileName(QWidget*, const TFileDialogRequest& oRequest) override {
    m_oLog->arSaveRequests.push_back(oRequest);
    return NextAnswer();
  }
  TSaveChangesAnswer AskSaveChanges(QWidget*, const QString& sText) override {
    m_oLog->arSaveQuestions.push_back(sText);
    if (m_oLog->arSaveAnswers.empty()) {
      return TSaveChangesAnswer::Discard;
    }
    const TSaveChangesAnswer enAnswer = m_oLog->arSaveAnswers.front();
    m_oLog->arSaveAnswers.pop_front();
    return enAnswer;
  }
  bool TuneImageImport(QWidget*, const TImportGreys& oGreys, TImportTuning& rTuning) override {
    m_oLog->arTuneRequests.push_back(rTuning);
    m_oLog->arTunePreviews.push_back(CellsOfImport(oGreys, rTuning));
    return Answer(m_oLog->arTuneAnswers, rTuning);
  }
  void ShowText(QWidget*, const QString& sTitle, const QString& sHtml) override {
    m_oLog->arTexts.emplace_back(sTitle, sHtml);
  }
  bool AskAnimationPace(QWidget*, TGifPace& rPace) override {
    m_oLog->arPaceRequests.push_back(rPace);
    return Answer(m_oLog->arPaceAnswers, rPace);
  }

 private:
  template <typename T>
  static bool Answer(std::deque<std::optional<T>>& arAnswers, T& rValue) {
    if (arAnswers.empty()) {
      return true;
    }
    const std::optional<T> oAnswer = arAnswers.front();
    arAnswers.pop_front();
    if (oAnswer) {
      rValue = *oAnswer;
    }
    return oAnswer.has_value();
  }
  QString NextAnswer() {
    if (m_oLog->arFileAnswers.empty()) {
      return QString();
    }
    QString sAnswer = m_oLog->arFileAnswers.front();
    m_oLog->arFileAnswers.pop_front();
    return sAnswer;
  }

  std::shared_ptr<TDialogLog> m_oLog;
};

// Readable QStrings in failure messages.
inline void PrintTo(const QString& sText, std::ostream* pOut) {
  *pOut << '"' << sText.toStdString() << '"';
}
