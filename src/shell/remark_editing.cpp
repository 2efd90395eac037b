/*
 * Holds one remark group's five text pairs while the dialog edits them, along with the tab shown
 * and a modified flag. Load or LoadStandard fills all five pairs, and StoreCurrent writes the
 * boxes back into the current tab. Save clears the flag only when every file was written.
 */
#include "shell/remark_editing.h"

#include <algorithm>

namespace valmor::shell {

RemarkEditing::RemarkEditing(std::string projectFolder, std::string projectsFolder,
                             RemarkGroup group, Interaction& ui)
    : projectFolder_(std::move(projectFolder)),
      projectsFolder_(std::move(projectsFolder)),
      group_(group),
      ui_(ui) {}

void RemarkEditing::Load() {
  pairs_ = ReadRemarkGroup(projectFolder_, group_, ui_);
  tab_ = 0;
  modified_ = false;
}

void RemarkEditing::StoreCurrent(TextPair texts, bool edited) {
  pairs_[tab_] = std::move(texts);
  modified_ = modified_ || edited;
}

void RemarkEditing::ChangeTab(int document) {
  // Out-of-range tab numbers are clamped to 0-4, so Current() always indexes inside pairs_.
  tab_ = std::clamp(document, 0, kRemarkGroupSize - 1);
}

void RemarkEditing::LoadStandard() {
  pairs_ = ReadRemarkGroup(projectsFolder_, group_, ui_);
  // Loading the standard copies counts as a change, since the project folder still holds the old
  // texts.
  modified_ = true;
}

bool RemarkEditing::SaveAsStandard() {
  // The modified flag is left unchanged, since the project's own files are not touched.
  return WriteRemarkGroup(projectsFolder_, group_, pairs_, ui_);
}

bool RemarkEditing::Save() {
  const bool ok = WriteRemarkGroup(projectFolder_, group_, pairs_, ui_);
  if (ok) modified_ = false;
  return ok;
}

}  // namespace valmor::shell
