// Test helpers: hand-made catalogue files written byte by byte from the file formats, and a
// scratch folder per test case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/io/ByteWriter.h"
#include "avatar/catalogue/CatalogueRecords.h"
#include "framework/io/FileAccess.h"
#include "framework/strings/Utf8Conversion.h"

namespace testfiles {

// Builds a catalogue in memory and puts it on disk for a test to load. A test fills a TableFile
// with records and an Archive with pictures; their byte methods serialise them field by field,
// without struct padding, and WriteCatalogue stores the results in the data folder. WriteCatalogue
// makes no folder itself, so CaseFolder has to run first. Sizes and offsets are derived from the
// vectors at the moment of writing, so entries can be changed freely until then.
inline std::u16string Wide(const std::string& s) { return Utf8ToWide(s); }

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return ReplaceFileContents(Wide(path), bytes);
}

// A fresh folder avatar_cases/<name> below the working folder, with the data and Pimlo
// folders inside; files left by an earlier run are removed.
inline std::string CaseFolder(const std::string& name) {
    // Parents are made before children: avatar_cases, then the case folder, then its two
    // subfolders. The results are ignored because the folders may remain from an earlier run.
    CreateFolderW(u"avatar_cases");
    const std::string folder = "avatar_cases\\" + name;
    CreateFolderW(Wide(folder));
    for (const char* sub : {"\\data", "\\Pimlo"}) {
        const std::u16string path = Wide(folder + sub);
        CreateFolderW(path);
        std::vector<std::u16string> names;
        // The names are collected in full before the first deletion, so the folder does not change
        // while it is being listed.
        ListFolderW(path, names);
        for (const auto& n : names)
            if (n != u"." && n != u"..") DeleteFileAtW(path + u"\\" + n);
    }
    // These two lie directly in the case folder, which the loop above does not list, so they are
    // removed by name.
    for (const char* file : {"\\color.dat", "\\skin.dat"}) DeleteFileAtW(Wide(folder + file));
    return folder;
}

struct Action {
    uint32_t id = 0;
    int32_t price = 0;
    uint16_t key = 0;
    std::vector<FrameRecord> frames;
};

// avatar.dat as three sections after the 12-byte header, in the order A, B, C.
struct TableFile {
    std::vector<BackdropRecord> backdrops;
    std::vector<Action> actions;
    std::vector<AccessoryRecord> accessories;
    std::vector<ItemRecord> items;

    // The sections are built apart because the header needs their sizes. With all lists empty, a
    // holds two counts (8 bytes) and b and c one each (4 bytes), so the offsets are 12, 20 and 24
    // and the file is 28 bytes long.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> a, b, c;
        PutI32(a, static_cast<int32_t>(backdrops.size()));
        for (const auto& r : backdrops) {
            PutI32(a, r.kind); PutI32(a, r.id); PutU8(a, r.shown);
            // Three bytes follow the single shown byte and bring the price to offset 12 of a
            // 16-byte record.
            a.insert(a.end(), r.notRead, r.notRead + 3);
            PutI32(a, r.price);
        }
        // The actions share section A with the backdrops and have no offset of their own, so a
        // reader reaches this count only by passing all backdrop records.
        PutI32(a, static_cast<int32_t>(actions.size()));
        for (const auto& act : actions) {
            // An action's fixed part is 17 bytes (4 + 4 + 1 + 4 + 2 + 2) with no padding, so the
            // frames that follow are not aligned.
            PutU32(a, act.id); PutI32(a, static_cast<int32_t>(act.frames.size())); PutU8(a, 0);
            PutI32(a, act.price); PutU16(a, 0); PutU16(a, act.key);
            for (const auto& f : act.frames) {
                PutU32(a, f.duration); PutI32(a, f.bodyTurn); PutI32(a, 0);
                // The body part count stands before the layers although the parts come after them.
                // The layers get no count, as their number is fixed.
                PutU32(a, static_cast<uint32_t>(f.bodyParts.size()));
                for (const auto& l : f.layers) {
                    PutI32(a, l.notUsed); PutI32(a, l.image); PutI32(a, l.turn); PutI32(a, l.x); PutI32(a, l.y);
                }
                for (const auto& p : f.bodyParts) {
                    // Here the image comes first and the unused field second, the reverse of a
                    // layer.
                    PutI32(a, p.image); PutI32(a, p.notUsed); PutI32(a, p.x); PutI32(a, p.y);
                    PutU32(a, p.directionMask);
                }
            }
        }
        PutI32(b, static_cast<int32_t>(accessories.size()));
        for (const auto& r : accessories) {
            PutI32(b, r.slot); PutI32(b, r.notRead1); PutU8(b, r.notRead2);
            b.insert(b.end(), r.notRead3, r.notRead3 + 3);
            PutI32(b, r.variant); PutI32(b, r.price);
            b.insert(b.end(), r.notRead4, r.notRead4 + 2);
            PutU16(b, r.id);
        }
        PutI32(c, static_cast<int32_t>(items.size()));
        for (const auto& r : items) {
            PutI32(c, r.notRead1); PutI32(c, r.slot); PutI32(c, r.colour); PutI32(c, r.kind);
            PutI32(c, r.part1); PutI32(c, r.part2); PutI32(c, r.part3); PutU8(c, r.shown);
            c.insert(c.end(), r.notRead2, r.notRead2 + 3);
            PutI32(c, r.price);
            c.insert(c.end(), r.notRead3, r.notRead3 + 2);
            PutU16(c, r.id);
        }
        std::vector<uint8_t> out;
        // Offsets count from the start of the file, so each includes the 12 header bytes.
        PutU32(out, 12);
        PutU32(out, static_cast<uint32_t>(12 + a.size()));
        PutU32(out, static_cast<uint32_t>(12 + a.size() + b.size()));
        out.insert(out.end(), a.begin(), a.end());
        out.insert(out.end(), b.begin(), b.end());
        out.insert(out.end(), c.begin(), c.end());
        return out;
    }
};

// One picture: header and bottom-up BGRA pixels.
struct Picture {
    int32_t width = 0, height = 0, offsetX = 0, offsetY = 0, anchorX = 0, anchorY = 0;
    std::vector<uint8_t> pixels;

    static Picture Filled(int32_t w, int32_t h, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
        Picture p;
        p.width = w;
        p.height = h;
        for (int i = 0; i < w * h; ++i) p.pixels.insert(p.pixels.end(), {b, g, r, a});
        return p;
    }
    // The header takes 24 bytes, so a 2 x 3 picture gives 24 + 24 = 48. The pixels are written as
    // they are, without a check against width and height.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out;
        for (int32_t v : {width, height, offsetX, offsetY, anchorX, anchorY}) PutI32(out, v);
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }
};

// avatar.inx and avatar.iso together; entries may be bent to test damaged indexes.
struct Archive {
    struct Entry {
        int64_t key;
        uint32_t offset;
        uint32_t size;
    };
    std::vector<Entry> entries;
    std::vector<uint8_t> iso;

    void Add(int64_t key, const Picture& picture) {
        const auto bytes = picture.Bytes();
        // The entry must be recorded before the bytes are appended, since the current size of iso
        // is the new picture's offset. After a first picture of 48 bytes the second gets offset
        // 48. Entries keep the order of the calls, and a repeated key is stored twice.
        entries.push_back({key, static_cast<uint32_t>(iso.size()), static_cast<uint32_t>(bytes.size())});
        iso.insert(iso.end(), bytes.begin(), bytes.end());
    }
    std::vector<uint8_t> IndexBytes() const {
        std::vector<uint8_t> out;
        PutU32(out, static_cast<uint32_t>(entries.size()));
        for (const auto& e : entries) {
            PutI64(out, e.key); PutU32(out, e.offset); PutU32(out, e.size);
        }
        return out;
    }
};

// A palette file; colours[i][g] = {r, g, b} of colour g of record i.
inline std::vector<uint8_t> PaletteBytes(const std::vector<std::vector<std::vector<uint8_t>>>& records) {
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(records.size()));
    // Each record takes 6 x 3 x 4 = 72 bytes whatever its length: missing colours become zeros and
    // those past the sixth are dropped. A colour that is given needs three components.
    for (const auto& record : records)
        for (int g = 0; g < 6; ++g)
            for (int k = 0; k < 3; ++k) PutU32(out, g < static_cast<int>(record.size()) ? record[g][k] : 0);
    return out;
}

// Writes a complete catalogue into folder.
inline void WriteCatalogue(const std::string& folder, const TableFile& table, const Archive& archive,
                           const std::string& tableFile = "avatar.dat") {
    WriteFile(folder + "\\data\\" + tableFile, table.Bytes());
    WriteFile(folder + "\\data\\avatar.inx", archive.IndexBytes());
    WriteFile(folder + "\\data\\avatar.iso", archive.iso);
}

}  // namespace testfiles
