#pragma once
// The small window shown while a long list fills: its title is the caption
// of the pass ("Laden der Daten" / "Caricamento dati"), its panel the first
// status text of the pass ("Daten werden geladen ...") and, under it, the
// latest one (the code being processed). The user cannot close it; its
// minimise button minimises the whole program. The mouse cursor is the
// hourglass while it is open.
//
// LoadingInteraction hands a window's logic the loading window for every
// progress pass and passes everything else on to the window's own
// interaction.
#include <QPointer>
#include <QWidget>

#include "platform/interaction/forwarding_interaction.h"

class QLabel;

namespace valmor {

class LoadingWindow : public QWidget {
  Q_OBJECT

 public:
  explicit LoadingWindow(QWidget* owner);
  ~LoadingWindow() override;

  void Open(const QString& caption);
  void ShowText(const QString& text);
  void Close();
  bool IsOpen() const { return open_; }
  QString PanelText() const;
  QString CodeText() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QLabel* panel_;
  QLabel* code_;
  bool open_ = false;
};

class LoadingInteraction : public ForwardingInteraction {
 public:
  LoadingInteraction(Interaction& target, QWidget* owner);

  void SetStatusText(const std::string& text) override;
  void ProgressStart(const std::string& caption, int total) override;
  void ProgressStep(int done) override;
  void ProgressEnd() override;

  LoadingWindow* Window() const { return window_; }
  // How many passes opened the window so far.
  int Opened() const { return opened_; }

 private:
  QPointer<LoadingWindow> window_;
  int depth_ = 0;
  int opened_ = 0;
};

}  // namespace valmor
