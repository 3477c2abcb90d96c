# A 32-bit big-endian PowerPC, as the console has. Its programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR powerpc)
set(CMAKE_CXX_COMPILER powerpc-linux-gnu-g++)
set(CMAKE_C_COMPILER powerpc-linux-gnu-gcc)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc -L /usr/powerpc-linux-gnu)

# Without it, folders of the host's file system cannot be listed from a 32-bit process.
set(CMAKE_CXX_FLAGS_INIT -D_FILE_OFFSET_BITS=64)
