#pragma once

#include <QByteArray>
#include <QIODevice>

#include <array>
#include <memory>

class QFileDevice;
struct evp_cipher_ctx_st;

// A QIODevice over a file that keeps what is written through it encrypted with AES in counter
// mode behind a 128-byte header naming the password and salt; reads decrypt, and reads and
// writes work at any position. With an empty password the data passes through unchanged.
// The format is kept for files the messenger already has on disk: it hides the content from a
// casual look, it does not protect it, so nothing secret is stored this way.
class CryptFileDevice : public QIODevice
{
    Q_OBJECT

public:
    static constexpr int kHeaderSize = 128;

    explicit CryptFileDevice(QObject* parent = nullptr);
    CryptFileDevice(QFileDevice* file, QObject* parent = nullptr);
    CryptFileDevice(QFileDevice* file, const QByteArray& password, const QByteArray& salt,
                    QObject* parent = nullptr);
    CryptFileDevice(const QString& fileName, const QByteArray& password, const QByteArray& salt,
                    QObject* parent = nullptr);
    ~CryptFileDevice() override;

    void setPassword(const QByteArray& password) { m_password = password; }
    // Only the first 8 bytes take effect.
    void setSalt(const QByteArray& salt) { m_salt = salt.left(8); }
    // 0 AES-128, 1 AES-192, 2 AES-256.
    void setKeyLength(int selector) { m_keyLength = selector; }
    void setIterations(int iterations) { m_iterations = iterations; }

    void setFileName(const QString& fileName);
    void setFileDevice(QFileDevice* file);
    QString fileName() const;
    bool isEncrypted() const { return m_encrypted; }

    bool flush();
    bool remove();
    bool exists() const;
    bool rename(const QString& newName);

    bool open(OpenMode mode) override;
    void close() override;
    qint64 pos() const override;
    qint64 size() const override;
    bool seek(qint64 position) override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    using Block = std::array<unsigned char, 16>;

    void releaseFile();
    bool initCipher();
    void initCounter(qint64 position);
    QByteArray headerBytes() const;
    bool checkHeader();
    bool writeHeader();
    bool keystreamBlock(quint64 blockNumber, Block& out) const;
    bool transform(char* data, qint64 length);

    QFileDevice* m_file = nullptr;
    bool m_ownsFile = false;
    bool m_encrypted = false;
    QByteArray m_password;
    QByteArray m_salt;
    int m_keyLength = 2;
    int m_iterations = 5;

    // Counter state: the number of the next keystream block, the offset into the current
    // block and that block's keystream.
    QByteArray m_key;
    QByteArray m_ivHead;
    // One block cipher context per opening, keyed once; freed with the device.
    struct CipherFree
    {
        void operator()(evp_cipher_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_cipher_ctx_st, CipherFree> m_block;
    bool m_cipherFailed = false;
    quint64 m_nextBlock = 0;
    int m_offset = 0;
    Block m_stream{};
};
