// The download through the URL moniker with a bind-status callback that drives the progress bar.
#include "update/install/Download.h"

#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"
#include "update/install/FileVersion.h"
#include "update/plan/UpdatePlan.h"
#include "update/plan/VersionResource.h"

#include <urlmon.h>

#include <vector>

namespace {

// The bind-status callback: lives on the downloading thread's stack for one download, so its
// reference counting does nothing. Only the progress is looked at; it never aborts.
class CDownloadCallback : public IBindStatusCallback {
public:
    CDownloadCallback(ProgressSink sink, void* context) : sink_(sink), context_(context) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IBindStatusCallback)) {
            *object = static_cast<IBindStatusCallback*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG, LPCWSTR) override {
        if (sink_) sink_(context_, ProgressPercent(progress, progressMax));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override { return E_NOTIMPL; }
    // Every attempt fetches the file anew: a retry after a failed check must not be served the
    // same bytes from the cache. The flags the moniker passes in are kept.
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD* flags, BINDINFO* info) override {
        if (!flags || !info) return E_INVALIDARG;
        *flags |= BINDF_GETNEWESTVERSION | BINDF_NOWRITECACHE | BINDF_PRAGMA_NO_CACHE | BINDF_RESYNCHRONIZE;
        const ULONG size = info->cbSize;
        ZeroMemory(info, size);
        info->cbSize = size;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return E_NOTIMPL; }

private:
    ProgressSink sink_;
    void* context_;
};

// Whether the held installer brings the data version it was fetched for: a signed installer of
// another version (an older one served under a newer name) is not run.
bool BringsVersion(const VerifiedFile& file, uint32_t expected, std::string* reason) {
    std::vector<uint8_t> resource;
    uint32_t version = 0;
    if (!ReadVersionResource(file.Path(), &resource) ||
        !ReadDataVersion(resource.data(), resource.size(), &version)) {
        *reason = "the installer has no readable version resource";
        return false;
    }
    if (version != expected) {
        *reason = "the installer brings version " + std::to_string(version) + ", not " + std::to_string(expected);
        return false;
    }
    return true;
}

}  // namespace

std::wstring InstallerPath(const std::wstring& programFolder, uint32_t step) {
    return programFolder + L"\\" + AnsiToWide(InstallerFileName(step).c_str());
}

std::unique_ptr<VerifiedFile> DownloadFile(uint32_t step, const DownloadRequest& request,
                                           ProgressSink progress, void* context, std::string* reason) {
    const std::wstring address = AnsiToWide(InstallerAddress(request.downloadBase, step).c_str());
    const std::wstring path = InstallerPath(request.programFolder, step);
    CDownloadCallback callback(progress, context);
    const HRESULT result = URLDownloadToFileW(nullptr, address.c_str(), path.c_str(), 0, &callback);
    if (FAILED(result)) {
        char text[16];
        wsprintfA(text, "0x%08lX", static_cast<unsigned long>(result));
        *reason = std::string("download failed: ") + text;
        DeleteFileW(path.c_str());
        return nullptr;
    }
    std::unique_ptr<VerifiedFile> file = VerifiedFile::Open(path, request.publisher, reason);
    if (file && !BringsVersion(*file, request.version, reason)) file.reset();
    if (!file) DeleteFileW(path.c_str());
    return file;
}
