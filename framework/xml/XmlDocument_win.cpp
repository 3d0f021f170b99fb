// The XML reader over MSXML 3: the document is created by its class id, switched to synchronous
// loading with DTDs, external resolution and validation off, and loaded from a byte array.
#include "framework/xml/XmlDocument.h"

#include "framework/platform/ComPtr.h"
#include "framework/xml/XmlProlog.h"

#include <msxml2.h>

#include <utility>

namespace {

// The MSXML 3 document of the version-dependent class the feeds were always read with.
const CLSID CLSID_XmlDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
// COM returns interface pointers untyped, so each id must be the one of the interface whose
// pointer receives the result. The four ids differ only in their first field.
const IID IID_XmlDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID IID_XmlDocument2 = {0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID IID_XmlElement = {0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID IID_XmlNode = {0x2933BF80, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Callers that do not want a reason pass null.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The text takes ten characters and a terminator, as in "0x80004005", which fits the buffer.
std::string HexResult(HRESULT result) {
    char text[16];
    wsprintfA(text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

// A SAFEARRAY of bytes owned by its holder.
class ByteArray {
public:
    // Copies the bytes, so the array does not depend on the caller's buffer afterwards. On failure
    // Get() returns null, which the holder has to test.
    ByteArray(const void* bytes, size_t length) {
        array_ = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(length));
        void* data = nullptr;
        if (array_ && SUCCEEDED(SafeArrayAccessData(array_, &data))) {
            if (length) memcpy(data, bytes, length);
            SafeArrayUnaccessData(array_);
        } else if (array_) {
            // The member is cleared as the array is destroyed, so that the destructor does not
            // destroy it again.
            SafeArrayDestroy(std::exchange(array_, nullptr));
        }
    }
    ~ByteArray() {
        if (array_) SafeArrayDestroy(array_);
    }
    // A copy would hold the same array and destroy it a second time.
    ByteArray(const ByteArray&) = delete;
    ByteArray& operator=(const ByteArray&) = delete;
    SAFEARRAY* Get() const { return array_; }

private:
    SAFEARRAY* array_ = nullptr;
};

bool SetBoolProperty(IXMLDOMDocument2* document, const wchar_t* name, bool value) {
    ComString key(name);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    // A VARIANT_BOOL's true is -1, not 1, so the bool is translated instead of assigned.
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return SUCCEEDED(document->setProperty(key.Get(), v));
}

std::wstring NodeName(IXMLDOMNode* node) {
    ComString name;
    if (FAILED(node->get_nodeName(name.Receive()))) return std::wstring();
    return name.Text();
}

// The type is tested first, so text and comments never reach the name comparison. That comparison
// is exact, with case and prefix: "date" does not match "dc:date".
bool IsElementNamed(IXMLDOMNode* node, const wchar_t* name) {
    DOMNodeType type = NODE_INVALID;
    return SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT && NodeName(node) == name;
}

ComPtr<IXMLDOMNode> FirstChild(IXMLDOMNode* node) {
    ComPtr<IXMLDOMNode> child;
    // With no child the DOM returns S_FALSE, which SUCCEEDED would accept, so the test is for S_OK
    // itself; the null pointer ends the callers' loops.
    if (node->get_firstChild(child.Receive()) != S_OK) child.Reset();
    return child;
}

ComPtr<IXMLDOMNode> NextSibling(IXMLDOMNode* node) {
    ComPtr<IXMLDOMNode> sibling;
    if (node->get_nextSibling(sibling.Receive()) != S_OK) sibling.Reset();
    return sibling;
}

}  // namespace

// ---- XmlElement

XmlElement::XmlElement(IXMLDOMNode* node) : node_(node) {}

XmlElement::~XmlElement() {
    if (node_) node_->Release();
}

XmlElement::XmlElement(const XmlElement& other) : node_(other.node_) {
    if (node_) node_->AddRef();
}

// The new node gains its reference before the old one is released. In a self-assignment the other
// order could free the node before it is taken again.
XmlElement& XmlElement::operator=(const XmlElement& other) {
    if (other.node_) other.node_->AddRef();
    if (node_) node_->Release();
    node_ = other.node_;
    return *this;
}

std::wstring XmlElement::Name() const {
    return node_ ? NodeName(node_) : std::wstring();
}

// Looks at direct children only, not at deeper levels.
XmlElement XmlElement::Child(const wchar_t* name) const {
    if (!node_ || !name) return XmlElement();
    for (ComPtr<IXMLDOMNode> child = FirstChild(node_); child; child = NextSibling(child.Get())) {
        if (IsElementNamed(child.Get(), name)) {
            // The ComPtr releases its own reference when it goes out of scope, so the returned
            // element needs one of its own.
            child->AddRef();
            return XmlElement(child.Get());
        }
    }
    return XmlElement();
}

std::vector<XmlElement> XmlElement::Children(const wchar_t* name) const {
    std::vector<XmlElement> found;
    if (!node_ || !name) return found;
    for (ComPtr<IXMLDOMNode> child = FirstChild(node_); child; child = NextSibling(child.Get())) {
        if (IsElementNamed(child.Get(), name)) {
            // This reference belongs to the temporary element. push_back copies that with a
            // reference of its own and the temporary then releases its one, so each entry ends up
            // holding exactly one.
            child->AddRef();
            found.push_back(XmlElement(child.Get()));
        }
    }
    return found;
}

// A failed read gives an empty text, the same as an element without text.
std::wstring XmlElement::Text() const {
    if (!node_) return std::wstring();
    ComString text;
    if (FAILED(node_->get_text(text.Receive()))) return std::wstring();
    return text.Text();
}

bool XmlElement::Attribute(const wchar_t* name, std::wstring* value) const {
    if (!node_ || !name) return false;
    ComPtr<IXMLDOMElement> element;
    // Attributes are read through the element interface, while node_ is held as a plain node.
    if (FAILED(node_->QueryInterface(IID_XmlElement, element.ReceiveVoid())) || !element) return false;
    ComString key(name);
    VARIANT v;
    VariantInit(&v);
    const HRESULT result = element->getAttribute(key.Get(), &v);
    // A missing attribute gives S_FALSE and a null variant; an attribute that is there gives a
    // string. *value is left untouched when the answer is false, and a null value pointer just
    // asks whether the attribute exists.
    const bool present = result == S_OK && v.vt == VT_BSTR;
    if (present && value) value->assign(v.bstrVal, SysStringLen(v.bstrVal));
    // Frees the string, so it must come after the copy into *value.
    VariantClear(&v);
    return present;
}

// ---- XmlDocument

struct XmlDocument::Impl {
    ComPtr<IXMLDOMDocument> document;
};

XmlDocument::XmlDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
XmlDocument::~XmlDocument() = default;

// Every refusal returns before an XmlDocument is built, so one that exists always has a loaded
// document behind it. On success *error is not written.
std::unique_ptr<XmlDocument> XmlDocument::Parse(const void* bytes, size_t length, std::string* error) {
    if (!bytes || length == 0) {
        SetError(error, "empty document");
        return nullptr;
    }
    // Exactly 16,777,216 bytes still pass. The limit also keeps the length within the ULONG that
    // ByteArray casts it to.
    if (length > MAX_BYTES) {
        SetError(error, "document too large");
        return nullptr;
    }
    const XmlPrologResult prolog = CheckXmlProlog(static_cast<const uint8_t*>(bytes), length);
    if (prolog != XML_PROLOG_OK) {
        SetError(error, XmlPrologResultText(prolog));
        return nullptr;
    }

    auto impl = std::make_unique<Impl>();
    HRESULT result = CoCreateInstance(CLSID_XmlDocument, nullptr, CLSCTX_INPROC_SERVER, IID_XmlDocument,
                                      impl->document.ReceiveVoid());
    if (FAILED(result) || !impl->document) {
        SetError(error, result == CO_E_NOTINITIALIZED ? "COM is not initialised on this thread"
                                                      : "no XML document object: " + HexResult(result));
        return nullptr;
    }
    IXMLDOMDocument* document = impl->document.Get();
    // These have to be set before load. Without synchronous loading, load could return before
    // parsing is done and its result would not be final.
    if (FAILED(document->put_async(VARIANT_FALSE)) || FAILED(document->put_validateOnParse(VARIANT_FALSE)) ||
        FAILED(document->put_resolveExternals(VARIANT_FALSE))) {
        SetError(error, "the XML document object refused its settings");
        return nullptr;
    }
    // MSXML 3 takes ProhibitDTD from its third service pack on; the prolog check above is what
    // holds where the property is missing or ignored.
    if (ComPtr<IXMLDOMDocument2> document2 = impl->document.Query<IXMLDOMDocument2>(IID_XmlDocument2)) {
        SetBoolProperty(document2.Get(), L"ProhibitDTD", true);
    }

    ByteArray array(bytes, length);
    if (!array.Get()) {
        SetError(error, "out of memory");
        return nullptr;
    }
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_ARRAY | VT_UI1;
    // The variant only borrows the array. It must not be passed to VariantClear, which would
    // destroy what ByteArray destroys at the end of its scope.
    source.parray = array.Get();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    result = document->load(source, &loaded);
    // A document that cannot be parsed gives S_FALSE rather than a failure code, so both the
    // result and the flag are tested.
    if (result != S_OK || loaded != VARIANT_TRUE) {
        std::string reason = "not well-formed XML";
        ComPtr<IXMLDOMParseError> parseError;
        if (SUCCEEDED(document->get_parseError(parseError.Receive())) && parseError) {
            long line = 0;
            parseError->get_line(&line);
            reason += " (line " + std::to_string(line) + ")";
        }
        SetError(error, reason);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<XmlDocument>(new XmlDocument(std::move(impl)));
}

XmlElement XmlDocument::Root() const {
    ComPtr<IXMLDOMElement> root;
    if (impl_->document->get_documentElement(root.Receive()) != S_OK || !root) return XmlElement();
    ComPtr<IXMLDOMNode> node = root.Query<IXMLDOMNode>(IID_XmlNode);
    if (!node) return XmlElement();
    node->AddRef();
    return XmlElement(node.Get());
}

// The root itself is among the candidates. The explicit stack keeps deep nesting off the call
// stack.
std::vector<XmlElement> XmlDocument::ElementsByName(const wchar_t* name) const {
    std::vector<XmlElement> found;
    const XmlElement root = Root();
    if (root.IsNull() || !name) return found;
    // Depth first in document order: a visited node pushes its next sibling, then its first
    // child, so the child's subtree is taken before the sibling. The root's siblings are not
    // elements of the tree.
    std::vector<ComPtr<IXMLDOMNode>> pending;
    // Adopt takes over a reference, and the one root holds is released by its own destructor, so
    // another is added first.
    root.node_->AddRef();
    pending.push_back(ComPtr<IXMLDOMNode>::Adopt(root.node_));
    bool atRoot = true;
    while (!pending.empty()) {
        ComPtr<IXMLDOMNode> node = std::move(pending.back());
        pending.pop_back();
        if (!atRoot) {
            // For <a><b><c/></b><d/></a>, visiting b pushes d and then c, so the order is a, b, c,
            // d. This comes before the type test below, so that a text node between elements does
            // not cut off the siblings after it.
            if (ComPtr<IXMLDOMNode> next = NextSibling(node.Get())) pending.push_back(std::move(next));
        }
        atRoot = false;
        DOMNodeType type = NODE_INVALID;
        if (FAILED(node->get_nodeType(&type)) || type != NODE_ELEMENT) continue;
        if (NodeName(node.Get()) == name) {
            node->AddRef();
            found.push_back(XmlElement(node.Get()));
        }
        if (ComPtr<IXMLDOMNode> child = FirstChild(node.Get())) pending.push_back(std::move(child));
    }
    return found;
}
