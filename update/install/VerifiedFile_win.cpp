// The signature check: WinVerifyTrust over the open handle, then the signer's certificate
// compared with the expected publisher (its simple name and the SHA-256 of its encoding).
#include "update/install/VerifiedFile.h"

#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"

#include <bcrypt.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <vector>

namespace {

// The Authenticode check with its state, closed again whatever happens.
class TrustCheck {
public:
    // Runs the check at once and leaves its outcome in result_. The structures keep only pointers,
    // so path and the file handle must outlive this object.
    TrustCheck(HANDLE file, const std::wstring& path) {
        fileInfo_.cbStruct = sizeof fileInfo_;
        fileInfo_.pcwszFilePath = path.c_str();
        fileInfo_.hFile = file;
        data_.cbStruct = sizeof data_;
        data_.dwUIChoice = WTD_UI_NONE;
        data_.fdwRevocationChecks = WTD_REVOKE_NONE;
        data_.dwUnionChoice = WTD_CHOICE_FILE;
        data_.pFile = &fileInfo_;
        // VERIFY leaves provider state allocated behind hWVTStateData. Signer() reads it, and the
        // destructor must release it.
        data_.dwStateAction = WTD_STATEACTION_VERIFY;
        result_ = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action_, &data_);
    }
    // The same action and data must be passed again with CLOSE, since that is how the provider
    // finds the state to free. This is also needed after a failed check.
    ~TrustCheck() {
        data_.dwStateAction = WTD_STATEACTION_CLOSE;
        WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action_, &data_);
    }
    // data_ points at this object's own fileInfo_ and owns the provider state. A copy would point
    // into the other object and close the state twice.
    TrustCheck(const TrustCheck&) = delete;
    TrustCheck& operator=(const TrustCheck&) = delete;

    LONG Result() const { return result_; }
    // The certificate that signed the file, or null.
    PCCERT_CONTEXT Signer() const {
        // The certificate returned belongs to the provider state, so it must not be freed by the
        // caller or used after this object is gone.
        CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(data_.hWVTStateData);
        if (!provider) return nullptr;
        CRYPT_PROVIDER_SGNR* signer = WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0);
        if (!signer || signer->csCertChain == 0 || !signer->pasCertChain) return nullptr;
        // Element 0 of the chain is the signer's own certificate; its issuers follow.
        return signer->pasCertChain[0].pCert;
    }

private:
    GUID action_ = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    WINTRUST_FILE_INFO fileInfo_{};
    WINTRUST_DATA data_{};
    LONG result_ = 0;
};

// SHA-256 of bytes in upper-case hex; empty when the hash cannot be made.
std::string Sha256Hex(const BYTE* bytes, DWORD count) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0)
        return std::string();
    std::string hex;
    BCRYPT_HASH_HANDLE hash = nullptr;
    UCHAR digest[32];
    if (BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0) {
        // BCryptHashData takes a non-const pointer but only reads the bytes. A failure in either
        // call leaves hex empty, and both handles are still closed.
        if (BCryptHashData(hash, const_cast<BYTE*>(bytes), count, 0) == 0 &&
            BCryptFinishHash(hash, digest, sizeof digest, 0) == 0) {
            hex = HexDigits(digest, sizeof digest);
        }
        BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return hex;
}

std::u16string SimpleName(PCCERT_CONTEXT certificate) {
    const DWORD length =
        CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
    // The length counts the terminator, so 1 means that the certificate has no name.
    if (length <= 1) return std::u16string();
    std::vector<wchar_t> name(length);
    CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(), length);
    return ToU16String(name.data());
}

std::string Hex(LONG value) {
    char text[16];
    // Needs 11 characters with the terminator: -2146762496 becomes "0x800B0100".
    wsprintfA(text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

}  // namespace

std::unique_ptr<VerifiedFile> VerifiedFile::Open(const std::wstring& path, const ExpectedPublisher& expected,
                                                 std::string* reason) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *reason = "cannot open the download: error " + std::to_string(GetLastError());
        return nullptr;
    }
    // Takes ownership of the handle before the checks, so each early return below closes it. The
    // callers can then delete the refused file.
    std::unique_ptr<VerifiedFile> held(new VerifiedFile(file, path));
    // Declared after held and so destroyed before it: the trust state is closed while the file
    // handle is still open.
    const TrustCheck check(file, path);
    if (check.Result() != 0) {
        *reason = "no valid signature: " + Hex(check.Result());
        return nullptr;
    }
    const PCCERT_CONTEXT signer = check.Signer();
    if (!signer) {
        *reason = "the signer's certificate is missing";
        return nullptr;
    }
    const std::u16string name = SimpleName(signer);
    const std::string thumbprint = Sha256Hex(signer->pbCertEncoded, signer->cbCertEncoded);
    if (!PublisherMatches(expected, name, thumbprint)) {
        *reason = "signed by " + WideToAnsi(ToWString(name).c_str()) + " (" + thumbprint +
                  "), not by the expected publisher";
        return nullptr;
    }
    // The handle moves out still open, so what was verified stays unchanged until the caller drops
    // the object.
    return held;
}

VerifiedFile::~VerifiedFile() {
    // Ends the sharing restriction; from here on the file can be replaced or deleted again.
    CloseHandle(static_cast<HANDLE>(handle_));
}
