/*
 * Reads and writes a project's description record in its profile file field by field, driven by
 * the field tables FixFields, BuchFields and ContractFields, with each value converted through its
 * stored text form. Reading accounting data fills contract approvals from project approvals when
 * their keys are absent, and loads only the first znum supplementary contracts. Writing does the
 * same in reverse and clamps the count. Each folder overload builds a ProfileFile from
 * DescriptionPath and hands it to the file overload. DescribeRecord replays every write on an
 * in-memory copy so that it can list the record's keys in file order.
 */
#include "shell/description_file.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "shell/description_fields.h"
#include "shell/description_values.h"

namespace valmor::shell {
namespace {

// Lowercases byte by byte, casting to unsigned char so that bytes above 127 are valid tolower
// arguments. DescribeRecord uses it to build key ids that ignore case.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Used by StoredFolderName when capitals are requested.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Looks up `key` rather than field.key, so contract fields can pass their numbered key, and falls
// back to the field's default when the key is missing.
template <typename Record>
void ReadField(const ProfileFile& file, Record& record, const FieldSpec<Record>& field,
               const std::string& key) {
  AssignStored(record, field, file.ReadString(field.section, key, field.defaultValue));
}

// False for "euro" and "newfmt" in any case, so WriteAccountingData leaves those two keys as the
// file has them.
bool IsAccountingDataKey(std::string_view key) {
  return !files::EqualsIgnoreCase(key, "euro") && !files::EqualsIgnoreCase(key, "newfmt");
}

// Contract approval keys that fall back to the project approval's key.
struct Fallback {
  const char* contractKey;
  // The contract member, overwritten from `project` when contractKey is missing.
  std::string Description::*contract;
  std::string Description::*project;
};
// The project values must be read before these copies run, which ReadAccountingData ensures by
// reading every buch field first.
const Fallback kApprovalFallbacks[] = {
    {"vgenehmGE", &Description::vgenehmGE, &Description::genehmGE},
    {"vgenehmIT", &Description::vgenehmIT, &Description::genehmIT},
    {"vgnummer", &Description::vgnummer, &Description::gnummer},
    {"vgenehmDesGE", &Description::vgenehmDesGE, &Description::genehmDesGE},
    {"vgenehmDesIT", &Description::vgenehmDesIT, &Description::genehmDesIT},
};

}  // namespace

std::filesystem::path DescriptionPath(const std::string& folder) {
  return files::ResolveExisting(std::filesystem::path(folder) / kDescriptionFileName);
}

bool HasDescription(const std::string& folder) {
  // The empty check keeps "" from becoming the relative path of the file name alone, which would
  // test the current directory.
  return !folder.empty() && files::FileExists(std::filesystem::path(folder) / kDescriptionFileName);
}

void ReadAccountingData(const ProfileFile& file, Description& record) {
  for (const auto& field : BuchFields()) ReadField(file, record, field, field.key);
  for (const auto& fallback : kApprovalFallbacks) {
    // Only a missing key takes the fallback; a key present with an empty value stays empty.
    if (!file.HasKey(kBuchSection, fallback.contractKey)) {
      record.*fallback.contract = record.*fallback.project;
    }
  }
  // The date falls back on IsNone rather than on the key, so an empty or unreadable stored date
  // also takes gdatum.
  if (record.vgdatum.IsNone()) record.vgdatum = record.gdatum;
  // A missing key reads "1", unreadable text falls back to 1, and the clamp bounds the rest: "abc"
  // gives 1, "-2" gives 0, and anything above kMaxSupplementaryContracts gives that maximum.
  record.znum = std::clamp(CountFromStored(file.ReadString(kBuchSection, "znum", "1"), 1), 0,
                           kMaxSupplementaryContracts);
  for (int n = 1; n <= kMaxSupplementaryContracts; ++n) {
    auto& contract = record.contracts[n - 1];
    // Every slot is reset, so contracts above znum never keep values from an earlier record read
    // into the same object.
    contract = {};
    if (n > record.znum) continue;
    for (const auto& field : ContractFields()) {
      ReadField(file, contract, field, ContractKey(field.key, n));
    }
  }
}

void ReadAccountingData(const std::string& folder, Description& record) {
  ReadAccountingData(ProfileFile(DescriptionPath(folder)), record);
}

void ReadDescription(const ProfileFile& file, Description& record) {
  for (const auto& field : FixFields()) ReadField(file, record, field, field.key);
  // A freshly read record matches the file, so neither changed flag can be set.
  record.standardTextsChanged = false;
  record.specialPositionsChanged = false;
}

void ReadDescription(const std::string& folder, Description& record) {
  ReadDescription(ProfileFile(DescriptionPath(folder)), record);
}

bool WriteDescription(ProfileFile& file, const Description& record) {
  bool ok = true;
  for (const auto& field : FixFields()) {
    // `&& ok` stands second so every key is still written after an earlier write fails; `ok &&
    // ...` would skip the remaining keys.
    ok = file.WriteString(field.section, field.key, StoredValue(record, field)) && ok;
  }
  return ok;
}

bool WriteDescription(const std::string& folder, const Description& record) {
  ProfileFile file(DescriptionPath(folder));
  return WriteDescription(file, record);
}

bool WriteAccountingData(ProfileFile& file, const Description& record) {
  bool ok = true;
  for (const auto& field : BuchFields()) {
    if (!IsAccountingDataKey(field.key)) continue;
    ok = file.WriteString(field.section, field.key, StoredValue(record, field)) && ok;
  }
  // The clamp keeps n - 1 inside contracts. Keys of contracts above the count are not removed, and
  // ReadAccountingData ignores them because n > znum.
  const int count = std::clamp(record.znum, 0, kMaxSupplementaryContracts);
  ok = file.WriteString(kBuchSection, "znum", std::to_string(count)) && ok;
  for (int n = 1; n <= count; ++n) {
    for (const auto& field : ContractFields()) {
      ok = file.WriteString(kBuchSection, ContractKey(field.key, n),
                            StoredValue(record.contracts[n - 1], field)) &&
           ok;
    }
  }
  return ok;
}

bool WriteAccountingData(const std::string& folder, const Description& record) {
  ProfileFile file(DescriptionPath(folder));
  return WriteAccountingData(file, record);
}

bool IsOpen(const std::string& folder) {
  // A missing key reads "0", so the marker is false.
  return FlagFromStored(ProfileFile(DescriptionPath(folder)).ReadString(kFlagSection, kOpenKey, "0"));
}

bool SetOpen(const std::string& folder, bool open) {
  if (!HasDescription(folder)) return false;
  ProfileFile file(DescriptionPath(folder));
  return file.WriteString(kFlagSection, kOpenKey, FlagToStored(open));
}

std::string StoredFolderName(const std::string& folder, const std::string& projectsFolder,
                             bool capitals) {
  // The trailing separator is removed first; otherwise parent_path of "/data/proj/P1/" is
  // "/data/proj/P1" itself. With projects "/data/proj", "/data/proj/p1/" gives "p1" ("P1" with
  // capitals), while "/other/p1" gives "/other/p1".
  const std::filesystem::path path(files::WithoutTrailingSeparator(folder));
  const std::string parent = files::WithoutTrailingSeparator(path.parent_path().string());
  if (!projectsFolder.empty() &&
      files::EqualsIgnoreCase(parent, files::WithoutTrailingSeparator(projectsFolder))) {
    const std::string name = path.filename().string();
    return capitals ? Upper(name) : name;
  }
  return path.string();
}

std::string ResolveStoredFolder(const std::string& stored, const std::string& parentFolder,
                                const std::string& homeFolder) {
  // An empty stored name gives an empty folder, never parentFolder itself.
  if (stored.empty()) return {};
  std::string local = files::HasFolderPart(stored)
                          ? files::LocalPath(stored, homeFolder)
                          : files::WithTrailingSeparator(parentFolder) + stored;
  local = files::WithoutTrailingSeparator(local);
  // The folder as spelled on disk when found; otherwise the computed path, so callers can still
  // show it.
  if (const auto found = files::FindExisting(local)) return found->string();
  return local;
}

bool SetProjectLink(const std::string& folder, const std::string& projectsFolder) {
  if (!HasDescription(folder)) return false;
  ProfileFile file(DescriptionPath(folder));
  // Capitals are on, so a folder directly in the projects folder is stored upper-cased.
  return file.WriteString(kBuchSection, "projname", StoredFolderName(folder, projectsFolder, true));
}

bool SetAccountingLink(const std::string& folder, const std::string& projectsFolder) {
  if (!HasDescription(folder)) return false;
  ProfileFile file(DescriptionPath(folder));
  return file.WriteString(kBuchSection, "buchname", StoredFolderName(folder, projectsFolder, true));
}

std::vector<DescribedKey> DescribeRecord(const ProfileFile& file, const Description& record,
                                         bool isOpen) {
  // The record written into a copy of the file: keys already there keep
  // their place, missing ones are appended in the order the program writes.
  auto copy = ProfileFile::FromText(file.ToBytes());
  // The ids are lowercased section and key, joined by a newline so that "ab"+"c" and "a"+"bc"
  // cannot collide.
  std::set<std::string> recordKeys;
  auto put = [&](const char* section, const std::string& key, const std::string& value) {
    copy.WriteString(section, key, value);
    recordKeys.insert(Lower(section) + "\n" + Lower(key));
  };
  for (const auto& field : FixFields()) put(field.section, field.key, StoredValue(record, field));
  // Unlike WriteAccountingData this also puts "euro" and "newfmt", so every buch field is listed.
  for (const auto& field : BuchFields()) put(field.section, field.key, StoredValue(record, field));
  const int count = std::clamp(record.znum, 0, kMaxSupplementaryContracts);
  put(kBuchSection, "znum", std::to_string(count));
  for (int n = 1; n <= count; ++n) {
    for (const auto& field : ContractFields()) {
      put(kBuchSection, ContractKey(field.key, n), StoredValue(record.contracts[n - 1], field));
    }
  }
  put(kFlagSection, kOpenKey, FlagToStored(isOpen));

  std::vector<DescribedKey> listing;
  std::set<std::string> listed;
  // Walking the copy gives file order; keys the record did not put, such as other sections, are
  // skipped.
  for (const auto& section : copy.Sections()) {
    for (const auto& key : copy.Keys(section)) {
      const std::string id = Lower(section) + "\n" + Lower(key);
      // `listed` keeps one entry per id when keys or sections repeat under different case.
      if (!recordKeys.contains(id) || !listed.insert(id).second) continue;
      listing.push_back({section, key, copy.ReadString(section, key)});
    }
  }
  return listing;
}

}  // namespace valmor::shell
