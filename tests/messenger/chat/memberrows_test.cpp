// A chat room's member rows as the others see them: a member who muted the microphone shows it.
#include "messenger/chat/chatparticipanttreechild.h"
#include "chatpack.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class MemberRowTest : public quarn::test::ChatPackSuite
{
};

TEST_F(MemberRowTest, AnotherMembersMutedMicrophoneShowsOnTheRow)
{
    ChatParticipantTreeChild row(nullptr, nullptr, true);
    row.resize(220, 32);
    row.setNickname("Jun Seo");
    row.setInVoice(true);
    const QImage speaking = row.grab().toImage();
    row.setSelfMute(true);
    const QImage muted = row.grab().toImage();
    // The right end of the row, where the mark goes.
    const QRect end(220 - 40, 0, 40, 32);
    EXPECT_NE(speaking.copy(end), muted.copy(end)) << "the muted mark is drawn";
    row.setSelfMute(false);
    EXPECT_EQ(row.grab().toImage().copy(end), speaking.copy(end)) << "and goes with the unmute";
}

} // namespace
