// A small reader over the Windows XML DOM (MSXML 3) for the documents the programs take from
// the service (the news feed, the advertiser feed). A document is parsed from bytes in memory with
// DTD processing, external resolution and validation off; a document with a DOCTYPE is refused
// before the parser sees it (CheckXmlProlog), since MSXML 3 would resolve external entities.
//
// Use on one thread: keep a ComApartment (framework/platform/ComPtr.h) alive on that thread
// for as long as any XmlDocument or XmlElement exists.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct IXMLDOMNode;

// One element of a parsed document, or the null element. Copies share the element.
class XmlElement {
public:
    XmlElement() = default;
    ~XmlElement();
    XmlElement(const XmlElement& other);
    XmlElement& operator=(const XmlElement& other);

    bool IsNull() const { return node_ == nullptr; }
    // The element's name as written, prefix included ("item", "dc:date").
    std::wstring Name() const;
    // The first child element of that name, or the null element.
    XmlElement Child(const wchar_t* name) const;
    // The child elements of that name, in document order.
    std::vector<XmlElement> Children(const wchar_t* name) const;
    // The text of the element and everything under it, CDATA sections included, as the DOM's
    // text property gives it (white space at both ends trimmed).
    std::wstring Text() const;
    // The value of an attribute; false when the element has no such attribute.
    bool Attribute(const wchar_t* name, std::wstring* value) const;

private:
    friend class XmlDocument;
    explicit XmlElement(IXMLDOMNode* node);  // takes over one reference
    IXMLDOMNode* node_ = nullptr;
};

class XmlDocument {
public:
    // Parses length bytes (at most MAX_BYTES). Returns null with a reason in *error for a refused
    // prolog, a document MSXML cannot parse, or when COM is not initialised on the thread.
    static std::unique_ptr<XmlDocument> Parse(const void* bytes, size_t length, std::string* error = nullptr);
    static constexpr size_t MAX_BYTES = 16 * 1024 * 1024;

    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    XmlElement Root() const;
    // Every element of that name in the document, in document order.
    std::vector<XmlElement> ElementsByName(const wchar_t* name) const;

private:
    struct Impl;
    explicit XmlDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
