#pragma once

#include "NUX_String.h"

class qlSerialiser;
class zlSceneNode;

/// The global state of node reading. Only one read of node records runs at a time.
namespace zlSceneNodeSerialisationState
{
/// An unregistered class is reported through the fatal-error stream, not only skipped.
extern bool fatalErrorOnUnknownNodeTypes;
/// Set while the incremental scene reader reads: records then neither read their children nor end their
/// blocks, because the reader does both itself.
extern bool isSceneStreamConnectionInProgress;
/// The class of the last record whose class the factory did not know.
nuxString& classNameForLastUnsupportedNode();
/// The name the incremental reader recorded with it.
nuxString& nodeNameForLastUnsupportedNode();
}  // namespace zlSceneNodeSerialisationState

/// Reads one node record and returns the new node, or null when its class is empty or unknown (its block is
/// skipped then). A node is returned even when its record turns out damaged: the caller checks the stream.
zlSceneNode* zlInternal_CreateSceneNodeFromSerialiser(qlSerialiser& serialiser);
