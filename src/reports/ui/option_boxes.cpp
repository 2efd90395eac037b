/*
 * Builds the check boxes of an estimate report window from a table of BoxOption entries and copies
 * values between those boxes and a TCostEstimateOptions through member pointers. Every function
 * works on the window's own entries followed by the five footer entries. Box i therefore always
 * matches entry i of that combined list, as long as the same `own` is passed each time.
 */
#include "reports/ui/option_boxes.h"

#include "platform/widgets/hint.h"

namespace valmor {
namespace {

constexpr BoxOption kFooterBoxes[] = {
    {"CbDruckdatum", "Druckdatum drucken#stampare data di stampa",
     &TCostEstimateOptions::printDate},
    {"CbDateiname", "Dateinamen drucken#stampare il nome dell'archvio",
     &TCostEstimateOptions::fileName},
    {"CbPfad", "einschließlich Pfad#anche il path", &TCostEstimateOptions::withPath},
    {"CbNurTitel", "nur im Titelblatt#solo sul frontespizio",
     &TCostEstimateOptions::fileNameTitleOnly},
    {"CbKleineSchrift", "kleine Schrift#carattere piccolo", &TCostEstimateOptions::smallFont},
};

// Every box option of a window in the order of its boxes.
std::vector<BoxOption> AllBoxes(std::span<const BoxOption> own) {
  std::vector<BoxOption> all(own.begin(), own.end());
  // The footer entries always come last: with three own entries, boxes 3 to 7 are the footer
  // boxes.
  all.insert(all.end(), std::begin(kFooterBoxes), std::end(kFooterBoxes));
  return all;
}

}  // namespace

std::vector<QCheckBox*> MakeOptionBoxes(QWidget* parent, std::span<const BoxOption> own) {
  std::vector<QCheckBox*> boxes;
  for (const BoxOption& option : AllBoxes(own)) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(option.name);
    SetHint(box, option.hint);
    boxes.push_back(box);
  }
  return boxes;
}

void TakeOptionBoxes(const std::vector<QCheckBox*>& boxes, std::span<const BoxOption> own,
                     TCostEstimateOptions& options) {
  const std::vector<BoxOption> all = AllBoxes(own);
  // Stops at the shorter of the two lists, so options without a matching box keep their values.
  for (std::size_t i = 0; i < all.size() && i < boxes.size(); ++i) {
    options.*all[i].member = boxes[i]->isChecked();
  }
}

void ShowOptionBoxes(const std::vector<QCheckBox*>& boxes, std::span<const BoxOption> own,
                     const TCostEstimateOptions& options) {
  const std::vector<BoxOption> all = AllBoxes(own);
  // Same pairing by index as TakeOptionBoxes, reading through each entry's member pointer.
  for (std::size_t i = 0; i < all.size() && i < boxes.size(); ++i) {
    boxes[i]->setChecked(options.*all[i].member);
  }
}

}  // namespace valmor
