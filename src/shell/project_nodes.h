#pragma once
// The project tree of the open project and the commands of its "new"
// nodes: the content is gathered from the stores and the description, the
// "Neue Variante", "Neuer Bauabschnitt" and "Neue liste" nodes ask and
// create what they name.
#include <vector>

#include "shell/node_dispatch.h"
#include "shell/project_opening.h"
#include "shell/project_tree.h"

namespace valmor::shell {

// Variant count from the application state, labels from the project
// folder's "beschr.ini", statements and lists from the stores.
ProjectTreeContent GatherTreeContent(ProjectSession& session, Language language);

// The open project's tree in `language`.
std::vector<TreeNode> BuildOpenProjectTree(ProjectSession& session, Language language);

// Runs a "new" node command (NewVariant, NewStatement, NewDayworkList,
// NewRentalList): asks, creates, and returns the commands to run next (the
// percentages and the editor of a new variant, the editor of a new list).
// A variant beyond 24 is refused with a message: 25 is the base price list.
// Afterwards the caller rebuilds the tree, whatever the answer.
std::vector<NodeCommand> RunNewNodeCommand(ProjectSession& session, const NodeCommand& command);

TextPair CreationFailedMessage();

}  // namespace valmor::shell
