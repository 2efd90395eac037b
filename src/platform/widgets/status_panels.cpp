/*
 * A status bar is made of three framed labels added as permanent widgets. Only the first one
 * stretches; the other two have fixed widths. Panels are addressed by index 0 to 2, and every
 * accessor ignores other indexes.
 */
#include "platform/widgets/status_panels.h"

namespace valmor {

TStatusPanels::TStatusPanels(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    auto* panel = new QLabel(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panels_[i] = panel;
    // A stretch of 1 for panel 0 and 0 for the rest makes panel 0 take whatever width the fixed
    // panels leave.
    addPermanentWidget(panel, i == 0 ? 1 : 0);
  }
  panels_[1]->setAlignment(Qt::AlignCenter);
  panels_[1]->setFixedWidth(kSecondPanelWidth);
  panels_[2]->setFixedWidth(kThirdPanelWidth);
  // Long texts are cut instead of widening the window.
  panels_[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // With the Ignored policy, a minimum of 1 pixel lets the panel shrink almost to nothing instead
  // of holding the window open.
  panels_[0]->setMinimumWidth(1);
}

void TStatusPanels::SetPanelText(int panel, const QString& text) {
  if (panel >= 0 && panel < static_cast<int>(panels_.size())) panels_[panel]->setText(text);
}

QString TStatusPanels::PanelText(int panel) const {
  // Out-of-range indexes give an empty string here and a nullptr from Panel.
  if (panel < 0 || panel >= static_cast<int>(panels_.size())) return {};
  return panels_[panel]->text();
}

QLabel* TStatusPanels::Panel(int panel) const {
  if (panel < 0 || panel >= static_cast<int>(panels_.size())) return nullptr;
  return panels_[panel];
}

void TStatusPanels::Clear() {
  for (auto* panel : panels_) panel->clear();
}

}  // namespace valmor
