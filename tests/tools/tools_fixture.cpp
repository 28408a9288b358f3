/*
 * Spells an extended key as a zero byte and its scan code.
 */
#include "tools_fixture.h"

std::string ExtendedKey(uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }
