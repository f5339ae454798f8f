#include "chatparticipanttreeheader.h"

ChatParticipantTreeHeader::~ChatParticipantTreeHeader() = default;
