// SavePhoto and the photo folder through GDI+ and the shell.
#include "editor/profile/PhotoSnapshot.h"

#include <vector>

#include "avatar/actor/G_Actor.h"
#include "editor/profile/SnapshotCrop.h"
#include "framework/platform/Win32.h"
#include "framework/render/ImageRecord.h"
#include "framework/render/RenderOps.h"
#include "framework/strings/AnsiConversion.h"

// GDI+ needs the COM declarations that the lean Windows header leaves out.
#include <objidl.h>

#include <gdiplus.h>
#include <shellapi.h>

namespace {

// GDI+ started for the lifetime of the object.
class GdiplusSession {
public:
    GdiplusSession() {
        // The default GdiplusStartupInput asks for version 1 with no callback, and token is what
        // the matching shutdown needs.
        Gdiplus::GdiplusStartupInput input;
        started = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession() {
        // Only a startup that succeeded is paired with a shutdown; after a failed one token names
        // no session.
        if (started) Gdiplus::GdiplusShutdown(token);
    }
    // A copy would hold the same token and shut the session down a second time, so copying is
    // ruled out.
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool started = false;

private:
    ULONG_PTR token = 0;
};

bool FolderExists(const std::wstring& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolder(const std::wstring& folder) {
    // The second FolderExists covers a folder that something else made between the first look and
    // CreateDirectoryW, which then fails because it exists. CreateDirectoryW makes one level only,
    // so the parent must already be there.
    return FolderExists(folder) || CreateDirectoryW(folder.c_str(), nullptr) || FolderExists(folder);
}

void Pose(G_Actor& actor, const SnapshotPose& pose) {
    // The actor keeps the direction it faces; without an info object it is posed in direction 0.
    const int32_t direction = actor.GetInfo() ? actor.GetInfo()->GetDirection() : 0;
    if (pose.say) actor.Say(pose.text.c_str(), 0, DEFAULT_BUBBLE_MS);
    actor.PlayAction(pose.actionKey, direction, false);
}

// The snapshot as a 96 x 96 ARGB bitmap written to `path`; false when it could not be.
bool WriteSnapshot(const uint8_t* canvas, const std::wstring& path) {
    // Any GDI+ object must be gone before GdiplusShutdown. This bitmap ends with the function,
    // while the caller's session is still running.
    Gdiplus::Bitmap bitmap(SNAPSHOT_SIDE, SNAPSHOT_SIDE, PixelFormat32bppARGB);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
    Gdiplus::Rect area(0, 0, SNAPSHOT_SIDE, SNAPSHOT_SIDE);
    Gdiplus::BitmapData data{};
    if (bitmap.LockBits(&area, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    // Rows are found through Stride, not by 96 * 4, because GDI+ chooses the distance between rows
    // and it may be padded or negative.
    for (int32_t row = 0; row < SNAPSHOT_SIDE; ++row)
        CopySnapshotRow(canvas, row,
                        static_cast<uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(row) * data.Stride);
    // The lock has to end before Save, as a locked bitmap cannot be encoded.
    if (bitmap.UnlockBits(&data) != Gdiplus::Ok) return false;
    CLSID encoder;
    if (!GetEncoderClsid(L"image/bmp", &encoder)) return false;
    return bitmap.Save(path.c_str(), &encoder, nullptr) == Gdiplus::Ok;
}

}  // namespace

std::wstring PhotoFolderOf(const std::wstring& programFolder) {
    return programFolder + L"\\photo";
}

bool GetEncoderClsid(const wchar_t* mimeType, void* clsid) {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    // The size is in bytes and exceeds count * sizeof(ImageCodecInfo): the strings that MimeType
    // and the other pointers refer to lie in the same block, so the buffer must live through the
    // search.
    std::vector<uint8_t> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (encoders[i].MimeType && std::wstring(encoders[i].MimeType) == mimeType) {
            *static_cast<CLSID*>(clsid) = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

bool SavePhoto(G_Actor& actor, const SnapshotPose& pose, const std::wstring& programFolder,
               std::wstring& photoPath, uint32_t& previewTexture) {
    try {
        const std::wstring folder = PhotoFolderOf(programFolder);
        if (!MakeFolder(folder)) return false;
        const std::wstring path = folder + L"\\" + ToWString(SnapshotFileName(GetTickCount()));
        Pose(actor, pose);
        const uint8_t* canvas = actor.RenderFrame();
        if (!canvas) return false;
        // The preview is replaced before the file is attempted, so a failed write still leaves the
        // panel showing the new picture while photoPath keeps its old value.
        ReleaseImageTexture(&previewTexture);
        RenderCreateTexture(&previewTexture, ACTOR_CANVAS_SIDE, ACTOR_CANVAS_SIDE, canvas);
        GdiplusSession gdiplus;
        if (!gdiplus.started || !WriteSnapshot(canvas, path)) return false;
        photoPath = path;
        return true;
    } catch (...) {
        return false;
    }
}

bool OpenPhotoFolder(const std::wstring& programFolder) {
    const std::wstring folder = PhotoFolderOf(programFolder);
    if (!MakeFolder(folder)) return false;
    // The folder is opened as the file: the shell needs one to open.
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOW));
    // ShellExecuteW returns a number dressed as a handle: values above 32 mean success, 32 and
    // below are error codes.
    return result > 32;
}
