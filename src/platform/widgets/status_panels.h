#pragma once
// The status bar every window shows: three panels. The first is as wide as
// the window minus 170 pixels (it takes what the other two leave, so the
// window can still shrink) and shows the focused field's hint and field
// errors; the second is 70 pixels wide with centred text; the third is 100
// pixels wide and shows the window's editing mode word.
#include <QLabel>
#include <QStatusBar>
#include <array>

namespace valmor {

class TStatusPanels : public QStatusBar {
  Q_OBJECT
 public:
  static constexpr int kFirstPanelMargin = 170;
  static constexpr int kSecondPanelWidth = 70;
  static constexpr int kThirdPanelWidth = 100;

  explicit TStatusPanels(QWidget* parent = nullptr);

  // Text of panel 0, 1 or 2; other indexes are ignored.
  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const;
  QLabel* Panel(int panel) const;
  // Empties all three panels.
  void Clear();

 private:
  std::array<QLabel*, 3> panels_{};
};

}  // namespace valmor
