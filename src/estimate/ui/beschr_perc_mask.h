#pragma once
// TBeschrPercMask: the percentages of one variant (VAT, price adjustment
// and revision, technical expenses, contingencies and rounding, contract
// surcharge or discount, safety costs, pension contribution, remark,
// comment, creation date and, for the initial estimate, the zeros the cost
// estimate's total is rounded to), read from and written to the project's
// "beschr.ini" with LoadPercentages / SavePercentages.
#include <QGridLayout>
#include <QLabel>
#include <filesystem>
#include <map>
#include <string>

#include "estimate/percentages.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/mask_dialog.h"

namespace valmor::estimate {

class TBeschrPercMask : public TMaskDialog {
  Q_OBJECT
 public:
  explicit TBeschrPercMask(QWidget* parent = nullptr);

  // Shows the settings of `variant` kept in the description file at
  // `descriptionPath` modally; true when they were saved.
  bool EditPercentages(const std::filesystem::path& descriptionPath, int variant);
  // The loading step of EditPercentages without the modal run (tests).
  void Load(const std::filesystem::path& descriptionPath, int variant);
  // "Speichern": checks, asks about safety costs in %, writes and closes.
  void Save() override;
  bool Saved() const { return saved_; }

  // The field of a key of the description file ("iva", "nullen", ...).
  TEntryField* Field(const std::string& key) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TEntryField* AddField(const char* key, const char* hint, int decimals, int maxLength = 12);
  TPercentages Gathered() const;

  std::filesystem::path path_;
  int variant_ = 0;
  bool saved_ = false;
  std::map<std::string, TEntryField*> fields_;
  std::map<std::string, QLabel*> labels_;
  QGridLayout* grid_ = nullptr;
  int rows_ = 0;
};

}  // namespace valmor::estimate
