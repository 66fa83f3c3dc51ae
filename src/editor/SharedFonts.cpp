#include "editor/SharedFonts.h"

SharedFonts* SharedFonts::acquire() { return nullptr; }
void SharedFonts::release() {}
SharedFonts* SharedFonts::get() { return nullptr; }
int32_t SharedFonts::users() { return 0; }
