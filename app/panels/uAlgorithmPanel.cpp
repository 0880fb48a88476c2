// SPDX-License-Identifier: MIT
#include "uAlgorithmPanel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <cmath>
#include <memory>
#include <vector>

#include "uPanelLayout.h"
#include "uRealSlider.h"

namespace {

// The places of the generated panels, as on the first algorithms' panels.
constexpr int PanelWidth = 282;
constexpr int TextLeft = 4;
constexpr int TextTop = 19;
constexpr int TextLineHeight = 16;
constexpr int TextWidth = 320;  // the list's width less a scroll bar
constexpr int OptionLeft = 8;
constexpr int SliderLeft = 112;
constexpr int SliderWidth = 100;
constexpr int ValueLeft = 216;
constexpr int RadioLeft = 16;
constexpr int RowHeight = 25;

QString Text(const std::string& sText) {
  return QString::fromStdString(sText);
}

// Lays out one integer option from row y; returns its value's reader.
std::function<int()> AddInteger(QWidget* pPanel, const TOptionSpec& oOption, int& y) {
  PlaceLabel(pPanel, Text(oOption.sLabel), OptionLeft, y);
  // The slider gets y by value, so the step to the next row is made here.
  auto fnRead =
      PlaceOptionSlider(pPanel, oOption, Text("opt" + oOption.sKey), Text("lb" + oOption.sKey), y);
  y += RowHeight;
  return fnRead;
}

// Lays out one choice option from row y: its label, then one radio button per choice.
std::function<int()> AddChoice(QWidget* pPanel, const TOptionSpec& oOption, int& y) {
  PlaceLabel(pPanel, Text(oOption.sLabel), OptionLeft, y);
  // The first button sits 20 pixels below the label, a little closer than the 25 between buttons.
  y += RowHeight - 5;
  auto* pGroup = new QButtonGroup(pPanel);
  pGroup->setObjectName(Text("opt" + oOption.sKey));
  for (std::size_t i = 0; i < oOption.arChoices.size(); ++i) {
    const TOptionChoice& rChoice = oOption.arChoices[i];
    auto* pButton = new QRadioButton(Text(rChoice.sLabel), pPanel);
    pButton->setObjectName(Text("opt" + oOption.sKey + "-" + rChoice.sKey));
    pButton->move(RadioLeft, y);
    DescribeControl(pButton, rChoice.sLabel, rChoice.sToolTip);
    pButton->setChecked(static_cast<int>(i) == oOption.iDefault);
    // The id is the choice's index, so checkedId() is the option's value without any lookup.
    pGroup->addButton(pButton, static_cast<int>(i));
    y += RowHeight;
  }
  // checkedId() is -1 while no button is checked, as when the default matches no choice; the
  // default is returned then. It is copied, so the reader does not need oOption later.
  return [pGroup, iDefault = oOption.iDefault] {
    const int iChecked = pGroup->checkedId();
    return iChecked >= 0 ? iChecked : iDefault;
  };
}

}  // namespace

void DescribeControl(QWidget* pControl, const std::string& sLabel, const std::string& sToolTip) {
  pControl->setAccessibleName(Text(sLabel));
  pControl->setToolTip(Text(sToolTip));
}

std::function<int()> PlaceOptionSlider(QWidget* pPanel, const TOptionSpec& oOption,
                                       const QString& sSliderName, const QString& sValueName,
                                       int y) {
  auto* pSlider = new TRealSlider(oOption.iMin, oOption.iMax, oOption.iDefault, pPanel);
  pSlider->setObjectName(sSliderName);
  pSlider->setGeometry(SliderLeft, y, SliderWidth, 15);
  DescribeControl(pSlider, oOption.sLabel, oOption.sToolTip);
  QLabel* pValue = PlaceLabel(pPanel, QString::number(oOption.iDefault), ValueLeft, y);
  pValue->setObjectName(sValueName);
  pValue->setMinimumWidth(30);
  // With pValue as the context, the connection ends when the label is destroyed. The text is
  // rounded like the reader's result, so at 2.6 both give 3.
  QObject::connect(pSlider, &TRealSlider::valueChanged, pValue, [pSlider, pValue] {
    pValue->setText(QString::number(std::lround(pSlider->GetValue())));
  });
  // The reader holds a bare pointer to the slider, which pPanel owns: call it only while the panel
  // exists.
  return [pSlider] { return static_cast<int>(std::lround(pSlider->GetValue())); };
}

TAlgorithmPanel GeneratedAlgorithmPanel(const TAlgorithmInfo& oAlgorithm) {
  QWidget* pPanel =
      NewPanel(Text("Panel" + oAlgorithm.sKey), PanelWidth, 100,
               Text(oAlgorithm.sPageTitle.empty() ? oAlgorithm.sCaption : oAlgorithm.sPageTitle));
  // y is the top of the next free row and moves down with each piece; the height of 100 given
  // above holds only until the final resize.
  int y = TextTop;
  if (!oAlgorithm.arPageText.empty()) {
    QStringList arLines;
    for (const std::string& sLine : oAlgorithm.arPageText) {
      arLines << Text(sLine);
    }
    QLabel* pText = PlaceLabel(pPanel, arLines.join(QLatin1Char(' ')), TextLeft, y);
    pText->setWordWrap(true);
    // A wrapped text's height depends on its width, so it is asked for at TextWidth, and the
    // options start below the real height.
    pText->resize(TextWidth, pText->heightForWidth(TextWidth));
    y += pText->height();
  }
  // Adds 25 - 16 + 10 = 19 pixels; without a page text the first option starts at 19 + 19 = 38.
  y += RowHeight - TextLineHeight + 10;
  std::vector<std::function<int()>> arReaders;
  for (const TOptionSpec& rOption : oAlgorithm.arOptions) {
    // Both helpers advance y by reference, and the readers are stored in the order of arOptions,
    // which the values must keep.
    arReaders.push_back(rOption.enKind == TOptionSpec::TKind::Integer
                            ? AddInteger(pPanel, rOption, y)
                            : AddChoice(pPanel, rOption, y));
  }
  pPanel->resize(PanelWidth, y);
  return {pPanel,
          [arReaders] {
            // Read afresh at each call, from the closure's own copy of the readers.
            TOptionValues arValues;
            for (const auto& fnRead : arReaders) {
              arValues.push_back(fnRead());
            }
            return arValues;
          },
          {}};
}
