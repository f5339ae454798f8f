#pragma once

#include <QString>

#include <cstddef>
#include <memory>
#include <string>

namespace quarn::os {
class SharedMemory;
}

// What the block tells of the signed-in member.
struct SharedMember
{
    std::string userId;
    std::string nickname;
    qint64 memberNo = 0;
    std::string jid;
    qint64 birthMs = -1; // milliseconds since 1970-01-01 UTC; -1 when unknown
};

// The block in which the client publishes the signed-in member to games, the in-game overlay
// and helper processes of the same user. Layout (little-endian, 1296 bytes):
//   0 valid byte, 1 user id, 257 jid (8-bit, 256 bytes each), 513 reserved,
//   514 nickname (UTF-16, 257 units), 1028 member number (low 32 bits),
//   1032 birth date "dd.MM.yyyy" (256 bytes), 1288 friend count, 1292 environment code.
// Every text stays terminated within its field. Readers trust the fields only while the
// valid byte is 1, and the writer sets it last, so a reader never takes a half-written
// member for a signed-in one.
class SharedUserData
{
public:
    static constexpr const char* kBlockName = "HVZUSharedUserData";
    static constexpr std::size_t kSize = 1296;

    static constexpr std::size_t kValidOffset = 0;
    static constexpr std::size_t kUserIdOffset = 1;
    static constexpr std::size_t kJidOffset = 257;
    static constexpr std::size_t kReservedOffset = 513;
    static constexpr std::size_t kNicknameOffset = 514;
    static constexpr std::size_t kMemberNoOffset = 1028;
    static constexpr std::size_t kBirthDateOffset = 1032;
    static constexpr std::size_t kFriendCountOffset = 1288;
    static constexpr std::size_t kEnvironmentOffset = 1292;

    static constexpr std::size_t kTextFieldBytes = 256;  // 255 bytes and the terminator
    static constexpr std::size_t kNicknameUnits = 257;   // 256 units and the terminator

    SharedUserData();
    ~SharedUserData();
    SharedUserData(const SharedUserData&) = delete;
    SharedUserData& operator=(const SharedUserData&) = delete;

    // Creates the block under the name, or opens it when another process of ours keeps it.
    // False when it can be neither created nor mapped; the writers below then do nothing.
    bool create(const QString& name = QLatin1String(kBlockName));
    bool isAttached() const;
    // The mapped block, kSize bytes; null when not attached.
    const unsigned char* data() const;

    // The state before any sign-in: not valid, no friends, the environment's code.
    void initialise(qint32 environmentCode);
    void setValid(bool valid);
    // Publishes the member: the valid byte drops to 0, the fields are written, then it is 1.
    void writeMember(const SharedMember& member);
    void setFriendCount(qint32 count);
    qint32 environmentCode() const;

    // The field writers on a plain block of kSize bytes, for any mapping.
    static void writeMemberFields(unsigned char* block, const SharedMember& member);
    static void storeValid(unsigned char* block, bool valid);

private:
    unsigned char* block() const;

    std::unique_ptr<quarn::os::SharedMemory> m_memory;
};
