#pragma once
// A draw's date and hour are the server's texts, kept as sent: where they
// are written out, a control byte or the CSV's separator could break a line
// or a cell, so there they are made harmless.

#include <string>
#include <string_view>

namespace dvx {

// The text with every control character (C0, DEL, C1) made a blank, so a
// list line or a message stays one line.
std::string printableText(std::string_view utf8);

// One cell of a ";"-separated CSV file in Windows-1252: control characters
// made blanks, and a cell holding ";" or a double quote written between
// double quotes (a quote inside doubled), so it stays one cell.
std::string csvCell(std::string_view utf8);

} // namespace dvx
