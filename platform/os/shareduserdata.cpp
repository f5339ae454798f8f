#include "shareduserdata.h"

#include "platform/os/sharedmemory.h"

#include <QByteArray>
#include <QDateTime>
#include <QtEndian>

#include <cstring>

namespace {

// The longest prefix of at most maxBytes that does not split a UTF-8 sequence.
std::size_t utf8CutLength(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    std::size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

void writeText8(unsigned char* field, const std::string& text)
{
    std::memset(field, 0, SharedUserData::kTextFieldBytes);
    const std::size_t length = utf8CutLength(text, SharedUserData::kTextFieldBytes - 1);
    std::memcpy(field, text.data(), length);
}

void writeNickname(unsigned char* field, const std::string& nickname)
{
    std::memset(field, 0, SharedUserData::kNicknameUnits * 2);
    const QString text = QString::fromStdString(nickname);
    int units = qMin(text.size(), static_cast<int>(SharedUserData::kNicknameUnits - 1));
    // A surrogate pair is kept whole or left out, never halved.
    if (units > 0 && units < text.size() && text.at(units - 1).isHighSurrogate())
        --units;
    for (int i = 0; i < units; ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), field + 2 * i);
}

std::string birthDateText(qint64 birthMs)
{
    return QDateTime::fromMSecsSinceEpoch(birthMs).date().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

} // namespace

SharedUserData::SharedUserData() = default;
SharedUserData::~SharedUserData() = default;

bool SharedUserData::create(const QString& name)
{
    auto memory = std::make_unique<quarn::os::SharedMemory>(name, kSize);
    if (!memory->isValid() || memory->size() < kSize) {
        m_memory.reset();
        return false;
    }
    m_memory = std::move(memory);
    return true;
}

bool SharedUserData::isAttached() const
{
    return m_memory != nullptr;
}

unsigned char* SharedUserData::block() const
{
    return m_memory ? static_cast<unsigned char*>(m_memory->data()) : nullptr;
}

const unsigned char* SharedUserData::data() const
{
    return block();
}

void SharedUserData::initialise(qint32 environmentCode)
{
    unsigned char* const b = block();
    if (!b)
        return;
    storeValid(b, false);
    qToLittleEndian<qint32>(0, b + kFriendCountOffset);
    qToLittleEndian<qint32>(environmentCode, b + kEnvironmentOffset);
}

void SharedUserData::setValid(bool valid)
{
    if (unsigned char* const b = block())
        storeValid(b, valid);
}

void SharedUserData::writeMember(const SharedMember& member)
{
    unsigned char* const b = block();
    if (!b)
        return;
    storeValid(b, false);
    // The cleared flag must be visible before any field changes.
    __atomic_thread_fence(__ATOMIC_RELEASE);
    writeMemberFields(b, member);
    storeValid(b, true);
}

void SharedUserData::setFriendCount(qint32 count)
{
    if (unsigned char* const b = block())
        qToLittleEndian<qint32>(count, b + kFriendCountOffset);
}

qint32 SharedUserData::environmentCode() const
{
    const unsigned char* const b = block();
    return b ? qFromLittleEndian<qint32>(b + kEnvironmentOffset) : 0;
}

void SharedUserData::writeMemberFields(unsigned char* block, const SharedMember& member)
{
    writeNickname(block + kNicknameOffset, member.nickname);
    writeText8(block + kUserIdOffset, member.userId);
    writeText8(block + kJidOffset, member.jid);
    block[kReservedOffset] = 0;
    qToLittleEndian<quint32>(static_cast<quint32>(static_cast<quint64>(member.memberNo) & 0xFFFFFFFFu),
                             block + kMemberNoOffset);
    writeText8(block + kBirthDateOffset, birthDateText(member.birthMs));
}

void SharedUserData::storeValid(unsigned char* block, bool valid)
{
    // Release order: a reader in another process that sees 1 also sees every field before it.
    __atomic_store_n(block + kValidOffset, static_cast<unsigned char>(valid ? 1 : 0), __ATOMIC_RELEASE);
}
