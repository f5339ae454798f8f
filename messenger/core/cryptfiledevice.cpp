#include "cryptfiledevice.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

#include <openssl/evp.h>

#include <limits>
#include <memory>

namespace {

const EVP_CIPHER* cipherFor(int selector)
{
    switch (selector) {
    case 0: return EVP_aes_128_ctr();
    case 1: return EVP_aes_192_ctr();
    case 2: return EVP_aes_256_ctr();
    default: return nullptr;
    }
}

const EVP_CIPHER* blockCipherFor(int keyBytes)
{
    switch (keyBytes) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    default: return EVP_aes_256_ecb();
    }
}

// Files written by earlier releases carry Keccak-256 with Keccak's own padding, which is not
// the FIPS 202 SHA3-256; the header must be compared with exactly that digest.
QByteArray headerDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Keccak_256);
}

void putLittleEndian32(QByteArray& out, int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, out.data() + offset);
}

} // namespace

CryptFileDevice::CryptFileDevice(QObject* parent) : QIODevice(parent) {}

CryptFileDevice::CryptFileDevice(QFileDevice* file, QObject* parent) : QIODevice(parent), m_file(file) {}

CryptFileDevice::CryptFileDevice(QFileDevice* file, const QByteArray& password, const QByteArray& salt,
                                 QObject* parent)
    : QIODevice(parent), m_file(file), m_password(password), m_salt(salt.left(8))
{
}

CryptFileDevice::CryptFileDevice(const QString& fileName, const QByteArray& password, const QByteArray& salt,
                                 QObject* parent)
    : QIODevice(parent), m_file(new QFile(fileName)), m_ownsFile(true), m_password(password),
      m_salt(salt.left(8))
{
}

CryptFileDevice::~CryptFileDevice()
{
    close();
    releaseFile();
}

void CryptFileDevice::releaseFile()
{
    if (m_ownsFile)
        delete m_file;
    m_file = nullptr;
    m_ownsFile = false;
}

void CryptFileDevice::setFileName(const QString& fileName)
{
    close();
    releaseFile();
    m_file = new QFile(fileName);
    m_ownsFile = true;
}

void CryptFileDevice::setFileDevice(QFileDevice* file)
{
    close();
    releaseFile();
    m_file = file;
}

QString CryptFileDevice::fileName() const { return m_file ? m_file->fileName() : QString(); }

bool CryptFileDevice::flush() { return m_file && m_file->flush(); }

bool CryptFileDevice::remove()
{
    if (!m_file || m_file->fileName().isEmpty())
        return false;
    close();
    auto* file = qobject_cast<QFile*>(m_file);
    if (!file || !file->remove())
        return false;
    releaseFile();
    return true;
}

bool CryptFileDevice::exists() const
{
    return m_file && !m_file->fileName().isEmpty() && QFile::exists(m_file->fileName());
}

bool CryptFileDevice::rename(const QString& newName)
{
    if (!m_file || m_file->fileName().isEmpty())
        return false;
    close();
    auto* file = qobject_cast<QFile*>(m_file);
    if (!file || !file->rename(newName))
        return false;
    setFileName(newName);
    return true;
}

bool CryptFileDevice::open(OpenMode mode)
{
    if (!m_file || isOpen())
        return false;
    if (mode & WriteOnly)
        mode |= ReadOnly;
    if (mode & Append)
        mode |= ReadWrite;
    OpenMode fileMode = (mode & ReadWrite) == ReadOnly ? ReadOnly : ReadWrite;
    if (mode & Truncate)
        fileMode |= Truncate;

    if (m_file->isOpen()) {
        if (m_file->openMode() != fileMode)
            return false;
    } else if (!m_file->open(fileMode)) {
        return false;
    }

    if (m_password.isEmpty()) {
        setOpenMode(mode);
        return true;
    }
    if (!initCipher()) {
        m_file->close();
        return false;
    }
    m_encrypted = true;
    setOpenMode(mode);

    const qint64 fileSize = m_file->size();
    const bool headerOk = fileSize > 0 ? checkHeader() : ((mode & ReadWrite) == ReadOnly || writeHeader());
    if (!headerOk) {
        m_encrypted = false;
        m_file->seek(0);
        m_file->close();
        setOpenMode(NotOpen);
        return false;
    }
    if (mode & Append)
        seek(m_file->size() - kHeaderSize);
    return true;
}

void CryptFileDevice::close()
{
    if (!isOpen())
        return;
    if (openMode() & (WriteOnly | Append))
        m_file->flush();
    seek(0);
    m_file->close();
    QIODevice::close();
    m_encrypted = false;
}

qint64 CryptFileDevice::pos() const { return QIODevice::pos(); }

qint64 CryptFileDevice::size() const
{
    if (!m_file)
        return 0;
    return m_encrypted ? m_file->size() - kHeaderSize : m_file->size();
}

bool CryptFileDevice::seek(qint64 position)
{
    const bool ok = QIODevice::seek(position);
    if (m_encrypted) {
        m_file->seek(position + kHeaderSize);
        initCounter(QIODevice::pos());
    } else if (m_file) {
        m_file->seek(position);
    }
    return ok;
}

bool CryptFileDevice::atEnd() const { return QIODevice::atEnd(); }

qint64 CryptFileDevice::bytesAvailable() const { return QIODevice::bytesAvailable(); }

bool CryptFileDevice::initCipher()
{
    const EVP_CIPHER* cipher = cipherFor(m_keyLength);
    if (!cipher)
        return false;
    const int keyBytes = EVP_CIPHER_key_length(cipher);
    const int ivBytes = EVP_CIPHER_iv_length(cipher);
    QByteArray key(keyBytes, '\0');
    QByteArray iv(ivBytes, '\0');
    // A non-empty salt shorter than 8 bytes is padded with zero bytes: the derivation always
    // reads exactly 8.
    QByteArray salt = m_salt;
    if (!salt.isEmpty() && salt.size() < 8)
        salt.append(QByteArray(8 - salt.size(), '\0'));
    const int made = EVP_BytesToKey(cipher, EVP_sha256(),
                                    salt.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(salt.constData()),
                                    reinterpret_cast<const unsigned char*>(m_password.constData()),
                                    m_password.size(), m_iterations, reinterpret_cast<unsigned char*>(key.data()),
                                    reinterpret_cast<unsigned char*>(iv.data()));
    if (made == 0 || ivBytes < 8)
        return false;
    // The keystream comes from one context keyed here: a cipher that cannot be set up is a
    // failed opening, never a stream of zeros that would write the data in the clear.
    m_block.reset(EVP_CIPHER_CTX_new());
    if (!m_block || EVP_EncryptInit_ex(m_block.get(), blockCipherFor(keyBytes), nullptr,
                                       reinterpret_cast<const unsigned char*>(key.constData()), nullptr) != 1) {
        m_block.reset();
        return false;
    }
    EVP_CIPHER_CTX_set_padding(m_block.get(), 0);
    m_key = key;
    m_ivHead = iv.left(8);
    m_cipherFailed = false;
    initCounter(QIODevice::pos());
    return !m_cipherFailed;
}

void CryptFileDevice::CipherFree::operator()(evp_cipher_ctx_st* ctx) const { EVP_CIPHER_CTX_free(ctx); }

bool CryptFileDevice::keystreamBlock(quint64 blockNumber, Block& out) const
{
    Block counter{};
    std::copy(m_ivHead.constBegin(), m_ivHead.constEnd(), counter.begin());
    qToBigEndian<quint64>(blockNumber, counter.data() + 8);
    int produced = 0;
    return m_block &&
           EVP_EncryptUpdate(m_block.get(), out.data(), &produced, counter.data(), int(counter.size())) == 1 &&
           produced == int(counter.size());
}

void CryptFileDevice::initCounter(qint64 position)
{
    m_offset = int(position % 16);
    m_nextBlock = quint64(position / 16) + (m_offset != 0 ? 1 : 0);
    m_stream.fill(0);
    if (m_nextBlock > 0 && !m_key.isEmpty() && !keystreamBlock(m_nextBlock - 1, m_stream))
        m_cipherFailed = true;
}

bool CryptFileDevice::transform(char* data, qint64 length)
{
    for (qint64 i = 0; i < length; ++i) {
        if (m_offset == 0 && !keystreamBlock(m_nextBlock++, m_stream))
            m_cipherFailed = true;
        if (m_cipherFailed)
            return false;
        data[i] = char(static_cast<unsigned char>(data[i]) ^ m_stream[size_t(m_offset)]);
        m_offset = (m_offset + 1) % 16;
    }
    return true;
}

QByteArray CryptFileDevice::headerBytes() const
{
    QByteArray header(kHeaderSize, char(0xCD));
    header[1] = char(0x01);
    putLittleEndian32(header, 2, m_keyLength);
    putLittleEndian32(header, 6, m_iterations);
    header.replace(10, 32, headerDigest(m_password));
    header.replace(42, 32, headerDigest(m_salt));
    return header;
}

bool CryptFileDevice::checkHeader()
{
    const QByteArray read = m_file->read(kHeaderSize);
    if (read.size() != kHeaderSize)
        return false;
    const QByteArray expected = headerBytes();
    // Byte 1 (the format version) is not compared.
    return read.at(0) == expected.at(0) && read.mid(2) == expected.mid(2);
}

bool CryptFileDevice::writeHeader() { return m_file->write(headerBytes()) == kHeaderSize; }

qint64 CryptFileDevice::readData(char* data, qint64 maxSize)
{
    if (!m_encrypted)
        return m_file->read(data, maxSize);
    if (maxSize == 0)
        return 0;
    qint64 gathered = 0;
    while (gathered < maxSize) {
        const qint64 got = m_file->read(data + gathered, maxSize - gathered);
        if (got <= 0)
            break;
        if (!transform(data + gathered, got))
            return -1;
        gathered += got;
    }
    return gathered;
}

qint64 CryptFileDevice::writeData(const char* data, qint64 length)
{
    if (!m_encrypted)
        return m_file->write(data, length);
    QByteArray buffer(data, int(std::min<qint64>(length, std::numeric_limits<int>::max())));
    if (!transform(buffer.data(), buffer.size()))
        return -1;
    // A short write is reported as such, so a full disk shows up as a failed save; the
    // keystream goes back to where the file stopped.
    const qint64 written = m_file->write(buffer);
    if (written != buffer.size())
        initCounter(QIODevice::pos() + std::max<qint64>(written, 0));
    return written;
}
