// The version resource of a program file, read from the file itself: the bytes of its
// VS_VERSIONINFO block, for VersionResource.h to read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be read or has no version resource.
bool ReadVersionResource(const std::wstring& path, std::vector<uint8_t>* bytes);
