#pragma once
// The state behind the remark dialog: the five text pairs of one group
// (preliminary or closing remarks of the five documents), the tab shown and
// whether anything changed. The window only moves texts between its boxes
// and this object.
#include <string>

#include "platform/interaction/interaction.h"
#include "shell/remark_texts.h"

namespace valmor::shell {

class RemarkEditing {
 public:
  // `projectFolder`: where the project's own remarks live; `projectsFolder`:
  // where the standard copies live.
  RemarkEditing(std::string projectFolder, std::string projectsFolder, RemarkGroup group,
                Interaction& ui);

  // Reads the group from the project folder; tab 0, nothing changed.
  void Load();
  RemarkGroup Group() const { return group_; }
  int Tab() const { return tab_; }
  const TextPair& Current() const { return pairs_[tab_]; }
  const TextPair& Pair(int document) const { return pairs_[document]; }

  // Takes the boxes' texts into the current tab; `edited` when the user
  // changed either box since it was shown.
  void StoreCurrent(TextPair texts, bool edited);
  // Shows another tab (store the boxes first).
  void ChangeTab(int document);
  // Replaces all five pairs by the standard copies of the projects folder.
  void LoadStandard();
  // Writes the five pairs as the standard copies; false when a file failed.
  bool SaveAsStandard();
  // Writes the five pairs into the project folder; false when a file failed.
  bool Save();
  // Whether leaving without saving drops something.
  bool Modified() const { return modified_; }

 private:
  std::string projectFolder_;
  std::string projectsFolder_;
  RemarkGroup group_;
  Interaction& ui_;
  RemarkPairs pairs_{};
  int tab_ = 0;
  bool modified_ = false;
};

}  // namespace valmor::shell
