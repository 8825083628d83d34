/*
 * Supplies tests of scene files with input and with a way to compare results. Some helpers make or
 * read raw file bytes, others put gMac into a known state, and the rest flatten records and images
 * into one byte array. A test can take sceneStateBytes before and after a read and compare the two
 * with a single equality. The helpers use gMac without taking the record lock, so nothing else may
 * be changing it meanwhile.
 */
#pragma once

#include "RecordBytes.h"

#include "device/MacData.h"
#include "device/SceneSingle.h"
#include "device/SceneWhole.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextCodec>

#include <cstring>
#include <memory>

// One row per kind of scene file, column "whole".
inline void addSceneKindRows()
{
    // QTest needs the column before the first row, so this belongs in a test's _data function; the
    // test fetches "whole" as a bool.
    QTest::addColumn<bool>("whole");
    QTest::newRow("single group") << false;
    QTest::newRow("whole machine") << true;
}

// The upload time as the format gives it, e.g. 2024/03/05-09:07:02.045.
inline bool isUploadTime(const QString &text)
{
    // Checks the shape only: month 99 would match, while a time without its three millisecond
    // digits would not. Being static, the pattern is compiled once.
    static const QRegularExpression format(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}-\\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"));
    return format.match(text).hasMatch();
}

// The on-disk form of a document, computed here apart from the program's
// own scramble: byte i XOR (i AND 0xFF).
inline QByteArray xorWithOffsets(QByteArray bytes)
{
    // Byte 0 stays as it is, byte 255 is XORed with 255, and byte 256 starts again at 0. XOR
    // undoes itself, so the same call also turns the on-disk form back into the document.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(quint8(bytes[i]) ^ quint8(i % 256));
    return bytes;
}

// A file that cannot be opened and an empty file both give an empty array.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces existing content, and counts a short write as failure.
inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// 16 name bytes: the GBK text, zero-padded.
inline QByteArray gbkName(const QString &text)
{
    // The cut comes after encoding and so counts bytes, not characters: a Chinese character takes
    // two, so three of them give 6 bytes and 10 zeros. A text of 16 bytes or more leaves no
    // closing zero.
    QByteArray name = QTextCodec::codecForName("GBK")->fromUnicode(text).left(16);
    name.append(QByteArray(16 - name.size(), '\0'));
    return name;
}

// Both images as at start-up: bytes zero, headers the defaults.
inline void clearSceneImages()
{
    MacVar &var = gMac.var;
    // Made on the heap, so that no whole image has to sit on the stack as a temporary.
    var.singleFile = *std::make_unique<SceneSingle>();
    var.wholeFile = *std::make_unique<SceneWhole>();
    // The heads come after the assignments above, which overwrite each image with its head
    // included.
    var.singleFile.head = var.defHead;
    var.wholeFile.head = var.defHead;
}

inline void addHeadBytes(QByteArray &out, const SceneHead &head)
{
    // The closing zero keeps neighbouring texts apart: "ab" then "c" would otherwise give the same
    // bytes as "a" then "bc".
    auto addText = [&out](const QString &text) { out.append(text.toUtf8()).append('\0'); };
    for (const QString &text : head.com)
        addText(text);
    for (const QString &text : head.client)
        addText(text);
    const SceneInfo &info = head.data_info;
    // The fields are listed by hand, so one added to SceneInfo must be added here too, or
    // comparisons will not notice a change in it.
    for (const QString *text :
         {&info.data_android_version, &info.data_car_brand, &info.data_car_type, &info.data_eff_briefing,
          &info.data_encryption_bool, &info.data_group_name, &info.data_ios_version, &info.data_json_version,
          &info.data_machine_type, &info.data_mcu_version, &info.data_pc_version, &info.data_upload_time,
          &info.data_user_info, &info.data_user_mailbox, &info.data_user_name, &info.data_user_tel})
        addText(*text);
    for (const QString &note : info.noteArr)
        addText(note);
    addText(info.noteCar);
    out.append(QByteArray::number(info.data_encryption_byte)).append(',');
    out.append(QByteArray::number(info.data_group_num)).append(',');
    out.append(QByteArray::number(info.data_head_data)).append(',');
}

// The blocks go in as raw memory with their full array sizes, so channels beyond musicCount and
// outputCount are compared too.
inline void addGroupBytes(QByteArray &out, const SceneGroup &group)
{
    out.append(reinterpret_cast<const char *>(group.music), sizeof group.music);
    out.append(reinterpret_cast<const char *>(group.output), sizeof group.output);
    out.append(reinterpret_cast<const char *>(group.groupName), sizeof group.groupName);
    out.append(QByteArray::number(group.musicCount)).append(',');
    out.append(QByteArray::number(group.outputCount)).append(',');
}

// Every field of an image, for whole-image comparisons.
inline QByteArray imageBytes(const SceneSingle &image)
{
    QByteArray out;
    addHeadBytes(out, image.head);
    out.append(image.fileType.toUtf8()).append('\0');
    addGroupBytes(out, image.group);
    out.append(reinterpret_cast<const char *>(image.system), sizeof image.system);
    out.append(reinterpret_cast<const char *>(image.systemSpare), sizeof image.systemSpare);
    return out;
}

inline QByteArray imageBytes(const SceneWhole &image)
{
    QByteArray out;
    addHeadBytes(out, image.head);
    out.append(image.fileType.toUtf8()).append('\0');
    // Groups are added in index order, so two images holding the same groups in different places
    // compare unequal.
    for (const SceneGroup &group : image.groups)
        addGroupBytes(out, group);
    out.append(reinterpret_cast<const char *>(image.system), sizeof image.system);
    out.append(reinterpret_cast<const char *>(image.systemSpare), sizeof image.systemSpare);
    out.append(QByteArray::number(image.maxGroup));
    return out;
}

// Everything a scene reader may change: the records, the notes and both
// images.
inline QByteArray sceneStateBytes()
{
    QByteArray out = recordBytes(gMac.macRec);
    // The sent record is included because change detection compares against it: a reader that
    // altered only this copy would still show.
    out.append(recordBytes(gMac.sentRec));
    for (const QString &note : gMac.var.noteArr)
        out.append(note.toUtf8()).append('\0');
    out.append(gMac.var.noteCar.toUtf8()).append('\0');
    out.append(imageBytes(gMac.var.singleFile));
    out.append(imageBytes(gMac.var.wholeFile));
    return out;
}

// Working-record blocks and names that differ in every byte from the
// factory state and from each other.
inline void fillWorkingRecord(int seed)
{
    MacRec &rec = gMac.macRec;
    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        // Each block gets its own seed, so a swapped channel shows. With seed 1, music channels
        // start at bytes 1, 2, 3 and so on, outputs at 41, 42, 43, and the system block at 91. The
        // offsets keep the ranges apart only while there are at most 40 channels.
        std::memcpy(rec.music[ch].bytes(), patternBlock(int(sizeof(MusicCh)), seed + ch).constData(),
                    sizeof(MusicCh));
        std::memcpy(rec.output[ch].bytes(), patternBlock(int(sizeof(OutputCh)), seed + 40 + ch).constData(),
                    sizeof(OutputCh));
    }
    std::memcpy(rec.system.bytes(), patternBlock(int(sizeof(SysData)), seed + 90).constData(), sizeof(SysData));
    // Only the raw bytes of group 0's name are set; the decoded groupNameStr keeps what it held.
    std::memcpy(rec.groupName[0], gbkName(QStringLiteral("现场组")).constData(), 16);
}

// The stem "n" gives "n0", "n1" and so on, and "ncar" for the car note, so a note stored in the
// wrong place is noticed.
inline void setNotes(const QString &stem)
{
    for (int i = 0; i < SceneInfo::noteCount; ++i)
        gMac.var.noteArr[i] = stem + QString::number(i);
    gMac.var.noteCar = stem + QStringLiteral("car");
}
