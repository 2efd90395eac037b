/*
 * Builds the open project's tree and runs its creation nodes. GatherTreeContent collects the
 * archive names from the record, the variant count from the state, one label per variant from the
 * description file, and, for each measurement book, its daywork and rental list periods from the
 * stores. BuildOpenProjectTree hands that content to BuildProjectTree. RunNewNodeCommand asks the
 * user, creates through the stores and returns the commands to run next.
 */
#include "shell/project_nodes.h"

#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/variant_label.h"

namespace valmor::shell {

TextPair CreationFailedMessage() {
  return {"Fehler beim Anlegen", "Errore nella creazione"};
}

ProjectTreeContent GatherTreeContent(ProjectSession& s, Language language) {
  ProjectTreeContent content;
  content.standardTexts = s.record.stndtext;
  content.specialPositions = s.record.sp;
  content.nextVariant = s.state.nextVariant;
  const ProfileFile description(DescriptionPath(s.state.projectFolder));
  // Variants are numbered from 0, so a nextVariant of 3 gives labels for variants 0, 1 and 2.
  for (int n = 0; n < content.nextVariant; ++n) {
    content.variantLabels.push_back(VariantLabel(description, n, language));
  }
  const int books = s.stores.BookCount();
  // Statements and lists are numbered from 1; each statement's daywork periods and rental periods
  // come from their own slot.
  for (int statement = 1; statement <= books; ++statement) {
    StatementLists lists;
    for (int slot : {kDayworkSlot, kRentalSlot}) {
      auto& periods = slot == kDayworkSlot ? lists.daywork : lists.rentals;
      const int count = s.stores.ListCount(statement, slot);
      for (int l = 1; l <= count; ++l) periods.push_back(s.stores.Period(statement, l, slot));
    }
    content.statements.push_back(std::move(lists));
  }
  return content;
}

std::vector<TreeNode> BuildOpenProjectTree(ProjectSession& s, Language language) {
  return BuildProjectTree(GatherTreeContent(s, language), language);
}

std::vector<NodeCommand> RunNewNodeCommand(ProjectSession& s, const NodeCommand& command) {
  auto failed = [&] { s.ui.ShowError(UiText(CreationFailedMessage())); };
  switch (command.action) {
    case NodeAction::NewVariant: {
      // The number comes from the state, not from the node's code.
      const int n = s.state.nextVariant;
      if (n > kMaxVariant) {
        s.ui.ShowError(UiText(NoFurtherVariantMessage()));
        return {};
      }
      if (!s.ui.Confirm(UiText(NewVariantQuestion()), true)) return {};
      if (!s.stores.NewVariant(n)) {
        failed();
        return {};
      }
      // The number advances only after the store created the variant, so a failure leaves it free
      // for the next try.
      s.state.nextVariant = n + 1;
      NodeCommand percentages{NodeAction::Percentages, n};
      NodeCommand editor{NodeAction::Variant, n};
      // The percentages command runs before the variant's editor.
      return {percentages, editor};
    }
    case NodeAction::NewStatement:
      if (!s.ui.Confirm(UiText(NewStatementQuestion()), true)) return {};
      // `count` is how many statements exist, so the new one takes the next number: a count of 3
      // creates statement 4. No command follows.
      if (!s.stores.NewBook(command.count + 1)) failed();
      return {};
    case NodeAction::NewDayworkList:
    case NodeAction::NewRentalList: {
      if (!s.ui.Confirm(UiText(NewListQuestion()), true)) return {};
      const bool daywork = command.action == NodeAction::NewDayworkList;
      // List numbers follow the same rule within `command.statement`: a count of 2 creates list 3,
      // whose editor is returned.
      const int list = command.count + 1;
      if (!s.stores.NewList(command.statement, list, daywork ? kDayworkSlot : kRentalSlot)) {
        failed();
        return {};
      }
      NodeCommand editor{daywork ? NodeAction::DayworkList : NodeAction::RentalList};
      editor.statement = command.statement;
      editor.list = list;
      return {editor};
    }
    default:
      return {};
  }
}

}  // namespace valmor::shell
