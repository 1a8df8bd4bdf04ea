#pragma once

namespace tarvin::cli {

enum class Priority { Error = 3, Warning = 4, Notice = 6 };

// Run by systemd with standard error going to the journal (JOURNAL_STREAM
// names that stream): every line on standard error then starts with a
// priority prefix, <6> unless it carries one of its own. Elsewhere nothing
// changes.
void UseJournalPrefixes();

// "<N>" while the prefixes are in use, else "".
const char* PriorityPrefix(Priority priority);

}  // namespace tarvin::cli
