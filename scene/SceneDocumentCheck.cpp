#include "SceneDocumentCheck.h"

#include "device/LogCategories.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Qt compares a key it holds as UTF-8 (written without escapes) with one it
// holds as UTF-16 (written with escapes) code point by code point, reading an
// unpaired surrogate as U+FFFD: "\ud800" and the raw bytes of U+FFFD are one
// key to it, and the earlier value leaks.
QString asQtComparesKeys(QString key)
{
    for (int i = 0; i < key.size(); ++i) {
        if (key.at(i).isHighSurrogate() && i + 1 < key.size() && key.at(i + 1).isLowSurrogate())
            ++i;
        else if (key.at(i).isSurrogate())
            key[i] = QChar::ReplacementCharacter;
    }
    return key;
}

// Sorted, equal keys are neighbours. A hash set would cost as much on
// average, but Qt 5's string hash is linear over the bits of the text: keys
// of one hash under every seed can be made, and a set of them is quadratic.
bool repeatsAKey(std::vector<QString> &keys)
{
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

// Qt's parser refuses a document nested deeper than this. So does the check,
// at once: a document of nothing but openings would otherwise hold millions
// of open levels, each with its set of keys (over 400 MB at 8 MiB).
constexpr size_t qtNestingLimit = 1024;

// One pass over a JSON text: its syntax, and the keys of every object still
// open (innermost last).
class JsonScan
{
public:
    explicit JsonScan(const QByteArray &text)
        : begin(text.constData())
        , at(text.constData())
        , end(text.constData() + text.size())
    {
    }

    // Null when the text passes, else why not.
    const char *run();
    qint64 offset() const { return at - begin; }

private:
    enum class Next { Value, Key, AfterValue };

    struct Open
    {
        bool object;
        // An object's keys as Qt compares them, checked when it closes.
        std::vector<QString> keys;
    };

    void skipByteOrderMark();
    void skipBlanks();
    bool take(char c);
    bool takeWord(const char *word);
    const char *value(Next &next);
    const char *afterValue(Next &next);
    const char *key();
    bool string(QString *decoded);
    bool escape(QString *decoded);
    bool utf8Character(QString *decoded);
    bool number();
    bool digits();

    const char *const begin;
    const char *at;
    const char *const end;
    std::vector<Open> open;
};

const char *JsonScan::run()
{
    skipByteOrderMark();
    Next next = Next::Value;
    for (;;) {
        const char *why = nullptr;
        switch (next) {
        case Next::Value:
            why = value(next);
            break;
        case Next::Key:
            why = key();
            next = Next::Value;
            break;
        case Next::AfterValue:
            if (open.empty()) {
                skipBlanks();
                return at == end ? nullptr : "text after the document";
            }
            why = afterValue(next);
            break;
        }
        if (why)
            return why;
    }
}

// Qt's parser skips a UTF-8 byte-order mark, only at the very start.
void JsonScan::skipByteOrderMark()
{
    constexpr char mark[] = "\xEF\xBB\xBF";
    constexpr int length = int(sizeof mark) - 1;
    if (end - at >= length && std::memcmp(at, mark, length) == 0)
        at += length;
}

void JsonScan::skipBlanks()
{
    while (at != end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r'))
        ++at;
}

bool JsonScan::take(char c)
{
    if (at == end || *at != c)
        return false;
    ++at;
    return true;
}

bool JsonScan::takeWord(const char *word)
{
    for (; *word; ++word) {
        if (!take(*word))
            return false;
    }
    return true;
}

const char *JsonScan::value(Next &next)
{
    skipBlanks();
    if (at == end)
        return "a value is missing";
    next = Next::AfterValue;
    switch (*at) {
    case '{':
    case '[': {
        if (open.size() == qtNestingLimit)
            return "nested deeper than Qt's parser reads";
        const bool object = *at++ == '{';
        open.push_back({object, {}});
        skipBlanks();
        if (take(object ? '}' : ']'))
            open.pop_back();
        else
            next = object ? Next::Key : Next::Value;
        return nullptr;
    }
    case '"':
        return string(nullptr) ? nullptr : "a bad string";
    case 't':
        return takeWord("true") ? nullptr : "a bad word";
    case 'f':
        return takeWord("false") ? nullptr : "a bad word";
    case 'n':
        return takeWord("null") ? nullptr : "a bad word";
    default:
        return number() ? nullptr : "a bad value";
    }
}

const char *JsonScan::afterValue(Next &next)
{
    skipBlanks();
    const bool object = open.back().object;
    if (take(',')) {
        next = object ? Next::Key : Next::Value;
        return nullptr;
    }
    if (take(object ? '}' : ']')) {
        const bool repeats = object && repeatsAKey(open.back().keys);
        open.pop_back();
        next = Next::AfterValue;
        return repeats ? "an object repeats a key" : nullptr;
    }
    return object ? "an object not closed" : "an array not closed";
}

const char *JsonScan::key()
{
    skipBlanks();
    QString name;
    if (!string(&name))
        return "a bad key";
    open.back().keys.push_back(asQtComparesKeys(name));
    skipBlanks();
    return take(':') ? nullptr : "a key without a colon";
}

// A string from its opening quote; `decoded` (when given) receives it as Qt
// holds it, in UTF-16.
bool JsonScan::string(QString *decoded)
{
    if (!take('"'))
        return false;
    while (at != end) {
        const unsigned char c = static_cast<unsigned char>(*at);
        if (c == '"') {
            ++at;
            return true;
        }
        if (c < 0x20)
            return false;
        if (c == '\\') {
            ++at;
            if (!escape(decoded))
                return false;
        } else if (c < 0x80) {
            ++at;
            if (decoded)
                decoded->append(QChar(c));
        } else if (!utf8Character(decoded)) {
            return false;
        }
    }
    return false;
}

// After the backslash. A \u escape is one UTF-16 unit, paired or not.
bool JsonScan::escape(QString *decoded)
{
    if (at == end)
        return false;
    const char c = *at++;
    char16_t unit = 0;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        unit = char16_t(c);
        break;
    case 'b':
        unit = u'\b';
        break;
    case 'f':
        unit = u'\f';
        break;
    case 'n':
        unit = u'\n';
        break;
    case 'r':
        unit = u'\r';
        break;
    case 't':
        unit = u'\t';
        break;
    case 'u':
        for (int i = 0; i < 4; ++i) {
            if (at == end)
                return false;
            const int digit = hexDigit(*at++);
            if (digit < 0)
                return false;
            unit = char16_t(unit * 16 + digit);
        }
        break;
    default:
        return false;
    }
    if (decoded)
        decoded->append(QChar(unit));
    return true;
}

// One character of two to four bytes, well-formed as RFC 3629 has it (no
// overlong forms, no surrogates, nothing above U+10FFFF).
bool JsonScan::utf8Character(QString *decoded)
{
    const auto byte = [this](int i) { return static_cast<unsigned char>(at[i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return false;
    }
    if (end - at < length || byte(1) < low || byte(1) > high)
        return false;
    char32_t point = lead & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return false;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    at += length;
    if (decoded) {
        if (point > 0xFFFF) {
            decoded->append(QChar(QChar::highSurrogate(point)));
            decoded->append(QChar(QChar::lowSurrogate(point)));
        } else {
            decoded->append(QChar(char16_t(point)));
        }
    }
    return true;
}

// -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool JsonScan::number()
{
    take('-');
    if (!take('0') && !(at != end && *at >= '1' && *at <= '9' && digits()))
        return false;
    if (take('.') && !digits())
        return false;
    if (take('e') || take('E')) {
        if (!take('+'))
            take('-');
        if (!digits())
            return false;
    }
    return true;
}

// One digit or more.
bool JsonScan::digits()
{
    const char *first = at;
    while (at != end && *at >= '0' && *at <= '9')
        ++at;
    return at != first;
}

} // namespace

bool sceneDocumentParsable(const QByteArray &plain)
{
    if (plain.size() > maxSceneFileSize) {
        qCWarning(lcScene).noquote() << "scene document refused, larger than" << maxSceneFileSize << "bytes";
        return false;
    }
    JsonScan scan(plain);
    if (const char *why = scan.run()) {
        qCWarning(lcScene).noquote() << "scene document refused:" << why << "at" << scan.offset();
        return false;
    }
    return true;
}
