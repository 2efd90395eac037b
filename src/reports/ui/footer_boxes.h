#pragma once
// The footer boxes of the report dialogs: "Druckdatum drucken", "Dateinamen
// drucken" and its details "einschließlich Pfad", "nur im Titelblatt" and
// "kleine Schrift", which are enabled only while the file-name box is ticked.
#include <QCheckBox>
#include <QGridLayout>

#include "reports/rtf_formats.h"

namespace valmor {

struct TFooterBoxes {
  QCheckBox* printDate = nullptr;  // "CbDruckdatum"
  QCheckBox* fileName = nullptr;   // "CbDateiname"
  QCheckBox* withPath = nullptr;   // "CbPfad"
  QCheckBox* titleOnly = nullptr;  // "CbNurTitel"
  QCheckBox* smallFont = nullptr;  // "CbKleineSchrift"

  // Makes the boxes, named and with their hints, on `parent`.
  static TFooterBoxes Make(QWidget* parent);
  // Enables the file-name details with the file-name box, now and whenever
  // it is ticked or cleared.
  void LinkFileNameDetails() const;
  // The boxes in their grid: date, name, path; below name: title only, small.
  QGridLayout* Layout() const;

  void Show(const FooterOptions& footer) const;
  // The ticked boxes (the day and the document's name are the caller's).
  void Take(FooterOptions& footer) const;
};

}  // namespace valmor
