/*
 * Appends JSON to one growing string, with a single flag deciding where commas go. Names and
 * values alike pass through BeforeValue, which writes the comma owed by whatever came before. The
 * caller keeps the order: Name before each member's value, and one EndObject for each BeginObject.
 */
#include "platform/json/json_writer.h"

#include <charconv>
#include <cmath>

namespace rubble {

void JsonWriter::BeforeValue() {
  // A value right after its member name needs no comma.
  if (_needComma) _text += ',';
  _needComma = true;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  _text += '{';
  _needComma = false;
}

void JsonWriter::EndObject() {
  _text += '}';
  // A closed object is itself a value of its parent, so a sibling after it needs a comma even when
  // the object was empty.
  _needComma = true;
}

void JsonWriter::Name(std::string_view name) {
  BeforeValue();
  _text += '"';
  _text += name;
  _text += "\":";
  _needComma = false;
}

void JsonWriter::Float(float value) {
  BeforeValue();
  // Only the comma has been written by now, so the text lacks a value; check ok() before using
  // text().
  if (!std::isfinite(value)) {
    _ok = false;
    return;
  }
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  _text += text;
  // "-0" would read back as the integer 0 and lose its sign.
  if (text == "-0") _text += ".0";
}

void JsonWriter::Int(std::int32_t value) {
  BeforeValue();
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  _text.append(buffer, result.ptr);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  _text += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  _text += "null";
}

}  // namespace rubble
