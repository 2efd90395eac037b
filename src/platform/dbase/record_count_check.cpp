/*
 * Checks whether a table file's size agrees with its header. The whole records the size holds must
 * equal the header count, and the only bytes allowed after them are a single end mark.
 * DescribeRecordCountDamage turns any disagreement found into a message that names the file.
 */
#include "platform/dbase/record_count_check.h"

namespace valmor::dbase {

std::optional<RecordCountDamage> CheckRecordCount(const DbfLayout& layout, std::string_view file) {
  RecordCountDamage damage;
  damage.headerCount = layout.headerRecordCount;
  damage.fileCount = PhysicalRecordCount(layout, file.size());
  if (file.size() > layout.headerLength && layout.recordLength > 1) {
    const uint64_t rest = (file.size() - layout.headerLength) % layout.recordLength;
    // Example: header 97 bytes, records 20 bytes, file 158 bytes: 61 % 20 = 1, which is a
    // cut-short record unless that byte is the end mark.
    const bool endMark = rest == 1 && static_cast<unsigned char>(file.back()) == kEndOfFile;
    damage.partialRecord = rest != 0 && !endMark;
  }
  if (damage.headerCount == damage.fileCount && !damage.partialRecord) return std::nullopt;
  return damage;
}

std::string DescribeRecordCountDamage(const std::string& name, const RecordCountDamage& damage) {
  std::string text = "the header of " + name + " says " + std::to_string(damage.headerCount) +
                     " records, the file holds " + std::to_string(damage.fileCount);
  if (damage.partialRecord) text += " and a record cut short";
  return text;
}

}  // namespace valmor::dbase
