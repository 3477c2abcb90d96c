#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A zip archive made by Python's zipfile module, an implementation independent of this engine's reader.
/// `entries` is Python code run with `archive`, an open zipfile.ZipFile writing stored entries, and with
/// `folder` as sys.argv[2].
std::vector<uint8_t> qlPythonZip(const std::string& entries, const std::string& folder = ".");
