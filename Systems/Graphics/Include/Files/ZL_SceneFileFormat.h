#pragma once

class qlStream;

enum zlSceneFileFormat
{
    zlSceneFileFormat_Binary = 0,  ///< ".zbin"
    zlSceneFileFormat_Text = 1,    ///< ".ztxt"
    zlSceneFileFormat_Norvak = 2,  ///< no extension; refused
};

/// The file name extension of a format, "" for one that has none.
const char* zlInternal_GetZelvaneExtensionForFileFormat(zlSceneFileFormat format);

/// `name` with the format's extension. When `open` is set, a new input stream on it for the binary and text
/// formats, owned by the caller; null for any other format, and always null when `open` is clear.
qlStream* zlInternal_CreateZelvaneFileStream(const char* name, zlSceneFileFormat format, bool open);
