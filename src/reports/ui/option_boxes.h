#pragma once
// The check boxes of an estimate report's window, each with the option it
// shows, followed by the five footer boxes.
#include <QCheckBox>
#include <QWidget>
#include <span>
#include <vector>

#include "reports/cost_estimate_options.h"

namespace valmor {

// A check box of an estimate report's window and the option it shows.
struct BoxOption {
  const char* name;
  const char* hint;
  bool TCostEstimateOptions::*member;
};
// The window's boxes: those of `own`, then the footer boxes ("Druckdatum
// drucken", "Dateinamen drucken", "einschließlich Pfad", "nur im
// Titelblatt", "kleine Schrift"), named and with their hints.
std::vector<QCheckBox*> MakeOptionBoxes(QWidget* parent, std::span<const BoxOption> own);
// The boxes' options into `options` (`boxes` as MakeOptionBoxes made them).
void TakeOptionBoxes(const std::vector<QCheckBox*>& boxes, std::span<const BoxOption> own,
                     TCostEstimateOptions& options);
// The options into the boxes.
void ShowOptionBoxes(const std::vector<QCheckBox*>& boxes, std::span<const BoxOption> own,
                     const TCostEstimateOptions& options);

}  // namespace valmor
