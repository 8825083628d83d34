/*
 * Parses one JSON text by recursive descent into a tree of JsonNode values. parse() starts at
 * offset 0, value() chooses a branch by the next byte, and object() and array() come back to
 * value() for what they contain. All of them share one read position and one problem text: a
 * reader that succeeds leaves the position just past what it consumed, and a failure returns false
 * straight up through its callers. After a failed parse, error() tells the first problem and where
 * reading stopped.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

// A JSON reader of the tests' own, so what the writers produce is checked
// without Qt's JSON code. It accepts compact text only (no whitespace outside
// strings, nothing after the value) and objects whose keys are strictly
// ascending; anything else is an error.
struct JsonNode
{
    enum Kind { Object, Array, String, Number, Literal };

    Kind kind = Literal;
    QByteArray text;  // decoded string, or the number or literal as written
    // In the order of the text. The reader lets in only ascending keys, so a key occurs once.
    std::vector<std::pair<QByteArray, JsonNode>> members;
    std::vector<JsonNode> elements;

    // The pointer leads into this node, so it holds only while the node lives and its members stay
    // unchanged. An absent key gives nullptr, as does a node that is no object.
    const JsonNode *member(const QByteArray &key) const
    {
        for (const auto &entry : members) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    QList<QByteArray> keys() const
    {
        QList<QByteArray> result;
        for (const auto &entry : members)
            result.append(entry.first);
        return result;
    }
};

class CompactJsonReader
{
public:
    explicit CompactJsonReader(const QByteArray &text) : text(text) {}

    // Pass a fresh node: the readers append to its text, members and elements without clearing
    // them first.
    bool parse(JsonNode &root)
    {
        pos = 0;
        problem.clear();
        if (!value(root))
            return false;
        // A value may end before the text does: "1 " parses the 1, then fails here at offset 1.
        return pos == text.size() || fail("text after the document");
    }
    // The offset is where reading stopped. In a string that is one past a refused control
    // character, since the byte is consumed before it is checked.
    QString error() const { return QStringLiteral("%1 at offset %2").arg(problem).arg(pos); }

private:
    bool fail(const char *what)
    {
        // The first problem stays, so the innermost reader's message wins: a bad escape inside a
        // key is not overwritten by "key expected" on the way up.
        if (problem.isEmpty())
            problem = QString::fromLatin1(what);
        return false;
    }
    bool atEnd() const { return pos >= text.size(); }
    // At the end this gives a NUL, which starts no value and matches no expected character, so
    // callers need no end check of their own.
    char peek() const { return atEnd() ? '\0' : text.at(pos); }
    bool take(char c)
    {
        // A mismatch leaves the position alone, so callers can try one character after another.
        if (peek() != c)
            return false;
        ++pos;
        return true;
    }

    bool value(JsonNode &node)
    {
        switch (peek()) {
        case '{':
            return object(node);
        case '[':
            return array(node);
        case '"':
            node.kind = JsonNode::String;
            return string(node.text);
        case 't':
            return literal(node, "true");
        case 'f':
            return literal(node, "false");
        case 'n':
            return literal(node, "null");
        default:
            return number(node);
        }
    }

    bool object(JsonNode &node)
    {
        node.kind = JsonNode::Object;
        // value() has already seen the brace, so the result needs no check.
        take('{');
        if (take('}'))
            return true;
        do {
            QByteArray key;
            if (peek() != '"' || !string(key))
                return fail("key expected");
            // Compares the decoded keys, so an escaped spelling does not change the order. The
            // strict comparison also refuses duplicates: "a" after "a" fails.
            if (!node.members.empty() && !(node.members.back().first < key))
                return fail("keys not in ascending order");
            if (!take(':'))
                return fail("':' expected");
            JsonNode child;
            if (!value(child))
                return false;
            node.members.emplace_back(std::move(key), std::move(child));
        } while (take(','));
        return take('}') || fail("'}' expected");
    }

    bool array(JsonNode &node)
    {
        node.kind = JsonNode::Array;
        take('[');
        if (take(']'))
            return true;
        do {
            JsonNode child;
            // After a comma a value must follow: in "[1,]" this meets the bracket and fails with
            // "value expected".
            if (!value(child))
                return false;
            node.elements.push_back(std::move(child));
        } while (take(','));
        return take(']') || fail("']' expected");
    }

    bool literal(JsonNode &node, const char *word)
    {
        const QByteArray expected(word);
        // mid() stops at the end of the text, so a cut-off "tru" compares unequal instead of
        // reading past it.
        if (text.mid(pos, expected.size()) != expected)
            return fail("unknown literal");
        pos += expected.size();
        node.kind = JsonNode::Literal;
        node.text = expected;
        return true;
    }

    bool digits()
    {
        const int start = pos;
        while (!atEnd() && peek() >= '0' && peek() <= '9')
            ++pos;
        return pos > start;
    }

    bool number(JsonNode &node)
    {
        const int start = pos;
        take('-');
        // A leading zero stands alone: "012" ends as the number 0, and the caller then fails on
        // the 1.
        if (!take('0') && !(peek() >= '1' && peek() <= '9' && digits()))
            return fail("value expected");
        if (take('.') && !digits())
            return fail("digits expected after '.'");
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (!digits())
                return fail("exponent expected");
        }
        node.kind = JsonNode::Number;
        // Kept as written, so a test can tell 1 from 1.0.
        node.text = text.mid(start, pos - start);
        return true;
    }

    static void appendUtf8(QByteArray &out, uint code)
    {
        out += QString::fromUcs4(&code, 1).toUtf8();
    }

    bool hex4(uint &code)
    {
        bool ok = false;
        code = text.mid(pos, 4).toUInt(&ok, 16);
        // The length check catches a text that ends inside the escape: two remaining digits "41"
        // would convert without it.
        if (!ok || text.mid(pos, 4).size() != 4)
            return fail("bad \\u escape");
        pos += 4;
        return true;
    }

    bool string(QByteArray &out)
    {
        take('"');
        while (!atEnd()) {
            const char c = text.at(pos++);
            if (c == '"')
                return true;
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed,
            // and be refused here.
            if (uchar(c) < 0x20)
                return fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            const char escape = peek();
            // Steps on even at the end of the text; the NUL from peek() then ends in "bad escape".
            ++pos;
            switch (escape) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint code = 0;
                if (!hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00) {
                    uint low = 0;
                    if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low >= 0xE000)
                        return fail("bad surrogate pair");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default:
                return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }

    QByteArray text;
    int pos = 0;
    QString problem;
};
