#pragma once

/// A heap block with a pointer aligned inside it, for hardware buffers, file buffers and the game module's image.
/// The block is zero-filled; it is released by `Deallocate` or the destructor.
class nuxMemoryAlignedBlock
{
public:
    constexpr nuxMemoryAlignedBlock() = default;
    ~nuxMemoryAlignedBlock();

    nuxMemoryAlignedBlock(const nuxMemoryAlignedBlock&) = delete;
    nuxMemoryAlignedBlock& operator=(const nuxMemoryAlignedBlock&) = delete;

    /// `size` bytes at a multiple of `alignment`: takes `size` + (`alignment` - 8 when that is over 8) bytes from
    /// `operator new[]`, which gives at least 8-byte alignment. Returns the aligned pointer, null when the heap had
    /// no room.
    void* Allocate(int size, int alignment);

    void Deallocate();

    /// Gives back all but `size` bytes after the aligned pointer, in place: the block does not move.
    void ShrinkMem(int size);

    void* GetAlignedMemory() const { return m_aligned; }

private:
    unsigned char* m_raw = nullptr;
    unsigned char* m_aligned = nullptr;
};
