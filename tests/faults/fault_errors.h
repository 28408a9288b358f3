// The errno each class of file operation fails with under the fault shim:
// all different, so a fatal I/O error's number names the operation.
#pragma once
#include <cerrno>

constexpr int OpenFaultErrno = EACCES;      // 13
constexpr int ReadFaultErrno = ENXIO;       // 6
constexpr int WriteFaultErrno = EROFS;      // 30
constexpr int SeekFaultErrno = EINVAL;      // 22
constexpr int FstatFaultErrno = EOVERFLOW;  // 75
constexpr int FtruncateFaultErrno = EPERM;  // 1
constexpr int CloseFaultErrno = EIO;        // 5

// What the shim's second writer appends after a short write of the report.
constexpr const char* OtherWriterLine = "(another program's line)\r\n";
