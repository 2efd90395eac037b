#pragma once
// TMsbuDB::ReadEntries with the walk on a thread of its own: the book's
// table is read and its entries evaluated there, while the calling thread
// takes the entries in order and works on them (writes a document, makes
// rows). The entries go across in batches, their texts packed one after the
// other into one buffer: thousands of separate strings made on one thread
// and freed on the other would cost both threads a lock on the allocator at
// every string. Only the walking thread touches the books store; `visit`
// runs on the calling thread and must leave the books store alone (other
// stores and the in-memory lists are its own).
#include "store/msbu_db.h"

namespace valmor::store {

// Whether the machine has the processors for ReadEntriesOnThread.
bool BookWalkCanUseThreads();

// ReadEntries(book, from, to, allLines, visit, slot): the same entries in
// the same order, the entry handed to `visit` filled anew for each (its
// lines' buffers reused); `visit` returning false stops the walk.
int ReadEntriesOnThread(TMsbuDB& books, int book, int from, int to, bool allLines,
                        const TMsbuDB::EntryVisit& visit, int slot = 0);

}  // namespace valmor::store
