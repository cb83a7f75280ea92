#pragma once
// JSON for the records the game saves: a reader that hands out typed values
// and a writer that produces the compact stored text.
//
// Reading is strict: the text must be one object; a NUL byte, invalid UTF-8
// or any syntax error rejects it whole. Integers stay exact; numbers with a
// fraction or an exponent are read straight to 32-bit floats, so the
// shortest text of a float reads back to exactly that float. When a member
// name repeats, the last one counts.
//
// Writing emits no whitespace, floats in their shortest exact form ("-0"
// as "-0.0" so it keeps its sign), and refuses NaN and infinities.
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
