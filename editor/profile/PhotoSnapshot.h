// The avatar's snapshot: posed, rendered, 96 x 96 of it saved as a BMP in the photo folder
// through GDI+, and the whole picture kept as a texture for the profile panel's preview.
#pragma once

#include <cstdint>
#include <string>

class G_Actor;

// How the avatar stands for its picture: the first chat entry's action saying its text, or
// the standing action without a bubble.
struct SnapshotPose {
    int32_t actionKey = 1353;
    bool say = false;
    std::u16string text;
};

// Poses and renders the actor, then writes programFolder\photo\tessu_<tick>.bmp (the folder
// made when missing). `previewTexture` gets a new texture of the whole picture (an old one is
// deleted first). False, with photoPath unchanged, when the folder cannot be made, there is
// no BMP encoder, the file could not be written or anything threw; photoPath names the file
// only once it is written.
bool SavePhoto(G_Actor& actor, const SnapshotPose& pose, const std::wstring& programFolder,
               std::wstring& photoPath, uint32_t& previewTexture);

// The class id of the GDI+ encoder for the MIME type (exact, case-sensitive); false when
// there is none. GDI+ must be running.
bool GetEncoderClsid(const wchar_t* mimeType, void* clsid);

// The photo folder, programFolder\photo.
std::wstring PhotoFolderOf(const std::wstring& programFolder);
// Opens the photo folder in the shell (made when missing); false when it could not be.
bool OpenPhotoFolder(const std::wstring& programFolder);
