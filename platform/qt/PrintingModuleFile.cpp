// The printing module's file checked before the loader maps it.
#include "platform/qt/PrintingModuleFile.h"

#include "platform/FileDescriptor.h"
#include "text/SystemErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

#if defined(__LP64__)
using ElfHeader = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
// The header layouts and the expected class follow this program's own pointer width, because a
// process can load only libraries of its own class.
constexpr unsigned char kElfClass = ELFCLASS64;
#else
using ElfHeader = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char kElfClass = ELFCLASS32;
#endif

// The machine this program was built for, as the ELF header names it.
constexpr unsigned kMachine =
#if defined(__x86_64__)
    EM_X86_64;
#elif defined(__aarch64__)
    EM_AARCH64;
#elif defined(__i386__)
    EM_386;
#elif defined(__arm__)
    EM_ARM;
#elif defined(__powerpc64__)
    EM_PPC64;
#elif defined(__s390x__)
    EM_S390;
#elif defined(__riscv)
    EM_RISCV;
#else
    EM_NONE; // not checked
#endif

// Reads exactly size bytes or fails. pread may return fewer bytes than asked, so the loop goes on
// from where it stopped: 64 bytes wanted and 40 received leave 24 to read at offset + 40. A call
// interrupted by a signal is repeated, the end of the file (0) counts as failure just as an error
// does, and a size of 0 succeeds at once.
bool readAt(int fd, void* into, std::size_t size, off_t offset) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::pread(fd, bytes, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

std::string truncated(unsigned long long size, unsigned long long needed) {
    return "файл обрезан (" + std::to_string(size) + " байт из не менее чем " + std::to_string(needed) +
           "); вероятно, установка программы была прервана, переустановите ее";
}

} // namespace

std::string printingModuleFileProblem(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe, and
    // O_NOCTTY keeps a terminal from becoming the process's controlling one; the S_ISREG test
    // below then turns both away.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return errno == ENOENT ? "файл не найден" : systemerrors::reasonUtf8(errno);
    struct stat info{};
    if (::fstat(file.get(), &info) != 0)
        return systemerrors::reasonUtf8(errno);
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? "это папка" : "это не обычный файл";
    const auto size = static_cast<unsigned long long>(info.st_size);

    ElfHeader header{};
    // A file shorter than the header is read as far as it goes, so that a cut module that still
    // has the ELF magic is reported as cut and not as foreign. With a 64-byte header, 30 bytes
    // starting with the magic give "30 of at least 64"; an empty file fails the SELFMAG test.
    const std::size_t headerBytes =
        static_cast<std::size_t>(std::min<unsigned long long>(size, sizeof header));
    if (!readAt(file.get(), &header, headerBytes, 0) || headerBytes < SELFMAG ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "это не модуль программы (файл не в формате загружаемой библиотеки)";
    if (headerBytes < sizeof header)
        return truncated(size, sizeof header);
    if (header.e_ident[EI_CLASS] != kElfClass || (kMachine != EM_NONE && header.e_machine != kMachine))
        return "модуль собран для другой архитектуры";
    if (header.e_type != ET_DYN)
        return "это не модуль программы (файл не в формате загружаемой библиотеки)";

    // Every part the loader maps must lie inside the file: the loader reads them from memory
    // mapped past the file's end otherwise.
    if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0 || header.e_phnum > 512)
        return "это не модуль программы (файл поврежден)";
    // The table must end inside the file before its entries are read: a table at offset 64 with 7
    // entries of 56 bytes ends at 456.
    const unsigned long long tableEnd =
        static_cast<unsigned long long>(header.e_phoff) + header.e_phnum * sizeof(ProgramHeader);
    if (tableEnd > size)
        return truncated(size, tableEnd);
    unsigned long long needed = tableEnd;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment{};
        if (!readAt(file.get(), &segment, sizeof segment,
                    static_cast<off_t>(header.e_phoff + i * sizeof segment)))
            return truncated(size, tableEnd);
        // p_filesz counts here, not p_memsz: the memory of a segment beyond its file part is
        // filled with zeros and takes no bytes of the file.
        if (segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC)
            needed = std::max<unsigned long long>(needed, static_cast<unsigned long long>(segment.p_offset) +
                                                              segment.p_filesz);
    }
    // The section table comes last in the file; its end is the file's length as it was written.
    if (header.e_shoff != 0)
        needed = std::max<unsigned long long>(needed, static_cast<unsigned long long>(header.e_shoff) +
                                                          header.e_shnum * header.e_shentsize);
    if (needed > size)
        return truncated(size, needed);
    return {};
}
