#include "friendpicker.h"

namespace {

FriendPicker* current = nullptr;

} // namespace

FriendPicker* FriendPicker::installed() { return current; }

void FriendPicker::install(FriendPicker* picker) { current = picker; }
