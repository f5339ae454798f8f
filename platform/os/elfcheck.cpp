#include "elfcheck.h"

#include <QFile>

#include <elf.h>

#include <cstring>
#include <vector>

namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool readAt(QFile& file, qint64 offset, void* into, qint64 size)
{
    return offset >= 0 && size >= 0 && offset <= file.size() - size && file.seek(offset)
        && file.read(static_cast<char*>(into), size) == size;
}

// The file offset of a virtual address inside one of the loaded segments; -1 outside them.
qint64 offsetOf(const std::vector<Elf64_Phdr>& segments, Elf64_Addr address)
{
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_filesz)
            return qint64(segment.p_offset + (address - segment.p_vaddr));
    }
    return -1;
}

bool headerFits(const Elf64_Ehdr& header)
{
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64
        && header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_type == ET_DYN && header.e_machine == EM_X86_64
        && header.e_phentsize == sizeof(Elf64_Phdr) && header.e_phnum > 0;
}

// The names of the DT_NEEDED entries, read from the dynamic segment and its string table.
bool neededNames(QFile& file, const std::vector<Elf64_Phdr>& segments, QStringList* needed)
{
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type != PT_DYNAMIC)
            continue;
        // Sized by the file before anything is allocated for it: a damaged header may claim any size.
        if (segment.p_offset > Elf64_Off(file.size()) || segment.p_filesz > Elf64_Off(file.size()) - segment.p_offset)
            return false;
        std::vector<Elf64_Dyn> entries(segment.p_filesz / sizeof(Elf64_Dyn));
        if (!readAt(file, qint64(segment.p_offset), entries.data(), qint64(entries.size() * sizeof(Elf64_Dyn))))
            return false;
        Elf64_Addr strings = 0;
        Elf64_Xword stringBytes = 0;
        for (const Elf64_Dyn& entry : entries) {
            if (entry.d_tag == DT_STRTAB)
                strings = entry.d_un.d_ptr;
            else if (entry.d_tag == DT_STRSZ)
                stringBytes = entry.d_un.d_val;
        }
        const qint64 at = offsetOf(segments, strings);
        QByteArray table(int(qMin<Elf64_Xword>(stringBytes, 1 << 24)), '\0');
        if (at < 0 || !readAt(file, at, table.data(), table.size()))
            return false;
        for (const Elf64_Dyn& entry : entries) {
            if (entry.d_tag != DT_NEEDED)
                continue;
            if (entry.d_un.d_val >= Elf64_Xword(table.size()))
                return false;
            if (needed)
                needed->append(QString::fromLocal8Bit(table.constData() + entry.d_un.d_val));
        }
    }
    return true;
}

} // namespace

bool ElfCheck::loadable(const QString& path, QStringList* needed, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    Elf64_Ehdr header{};
    if (!readAt(file, 0, &header, sizeof(header)) || !headerFits(header))
        return fail(error, QStringLiteral("%1 is not a shared library of this machine").arg(path));
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!readAt(file, qint64(header.e_phoff), segments.data(), qint64(segments.size() * sizeof(Elf64_Phdr))))
        return fail(error, QStringLiteral("%1 is damaged: its headers lie past its end").arg(path));
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type == PT_LOAD && (segment.p_offset > Elf64_Off(file.size())
                                          || segment.p_filesz > Elf64_Off(file.size()) - segment.p_offset))
            return fail(error, QStringLiteral("%1 is damaged: it is shorter than its contents").arg(path));
    }
    if (!neededNames(file, segments, needed))
        return fail(error, QStringLiteral("%1 is damaged: its list of libraries cannot be read").arg(path));
    return true;
}
