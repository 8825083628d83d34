#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// Keys of `keyLength` characters that share one qHash under every seed Qt
// may pick. Qt 5 hashes a string with a seed through CRC-32C, which is
// linear over the bits of the text: two texts of one length hash alike under
// every seed when their bitwise difference maps to zero. Each character here
// is 0x60 plus four free bits ('`', 'a' .. 'o'); the map from those bits to
// the hash is read from qHash itself, and its kernel (found by Gaussian
// elimination) gives the differences. At most 2^(free bits - 32) keys.
class KeysOfOneHash
{
public:
    static constexpr int keyLength = 17;

    static QStringList make(int count)
    {
        const std::vector<Bits> kernel = differencesOfNoHash();
        QStringList keys;
        keys.reserve(count);
        for (int i = 0; i < count; ++i) {
            Bits bits{};
            for (size_t d = 0; d < kernel.size() && (i >> d) != 0; ++d) {
                if ((i >> d) & 1)
                    bits = xorOf(bits, kernel[d]);
            }
            keys << keyOf(bits);
        }
        return keys;
    }

private:
    static constexpr int freeBits = keyLength * 4;
    using Bits = std::array<bool, freeBits>;

    static Bits xorOf(Bits a, const Bits &b)
    {
        for (int i = 0; i < freeBits; ++i)
            a[i] = a[i] != b[i];
        return a;
    }

    static QString keyOf(const Bits &bits)
    {
        QString key(keyLength, QChar(0x60));
        for (int i = 0; i < freeBits; ++i) {
            if (bits[i])
                key[i / 4] = QChar(key.at(i / 4).unicode() | (1 << (i % 4)));
        }
        return key;
    }

    // A basis of the bit differences that leave the hash unchanged.
    static std::vector<Bits> differencesOfNoHash()
    {
        constexpr uint probeSeed = 0x9E3779B9;
        const uint base = qHash(keyOf(Bits{}), probeSeed);
        struct Row
        {
            uint32_t hashChange = 0;
            Bits bits{};
        };
        std::array<Row, 32> pivots{};
        std::array<bool, 32> pivotSet{};
        std::vector<Bits> kernel;
        for (int i = 0; i < freeBits; ++i) {
            Row row;
            row.bits[i] = true;
            row.hashChange = qHash(keyOf(row.bits), probeSeed) ^ base;
            for (int b = 31; b >= 0 && row.hashChange != 0; --b) {
                if (!((row.hashChange >> b) & 1))
                    continue;
                if (!pivotSet[b]) {
                    pivots[b] = row;
                    pivotSet[b] = true;
                    row.hashChange = 0;
                    row.bits = Bits{};
                    break;
                }
                row.hashChange ^= pivots[b].hashChange;
                row.bits = xorOf(row.bits, pivots[b].bits);
            }
            if (row.bits != Bits{})
                kernel.push_back(row.bits);
        }
        return kernel;
    }
};
