#pragma once

#include <string>
#include <string_view>

// Text that came from a file (a file name, an id, a proof line) written where another program
// reads it: each function keeps it data in its place, whatever bytes it holds.
namespace logic {

// A CSV field (RFC 4180): quoted where it holds , ; or ", a leading ' before = + - @, so that a
// spreadsheet shows the text rather than running it as a formula, and control characters and
// bytes that are not UTF-8 written as TerminalText writes them, so that none reaches the file raw.
std::string CsvField(std::string_view text);
// Text for a terminal: control characters, DEL, the C1 controls and bytes that are not UTF-8
// are written as \xNN, a backslash as \\, so no text can move the cursor or change colours.
std::string TerminalText(std::string_view text);
// How many bytes at the start of `text` are valid UTF-8: where a line stops being text.
std::size_t ValidUtf8Prefix(std::string_view text);
// Text for LaTeX's text mode: every special character escaped and control characters shown
// as \xNN, so no text can end a comment, start a command or leave its group.
std::string LatexText(std::string_view text);
// Text for HTML, in an element or a quoted attribute: & < > " ' as entities and control
// characters shown as \xNN, so no text can open a tag or end an attribute.
std::string HtmlText(std::string_view text);

}  // namespace logic
