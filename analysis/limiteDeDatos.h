#pragma once

#include <sys/resource.h>

// While an object of this class lives, the process's soft data limit (RLIMIT_DATA) stands at
// what its data takes now plus the memory that the machine, the address-space limit and the
// control groups leave (memoriaFueraDelLimiteDeDatos), less a margin. Since Linux 4.7 that
// limit counts every private writable mapping, the heap's and mmap's alike, so an allocation
// beyond the memory available fails as std::bad_alloc whatever the allocator; without it,
// under overcommit or in a memory control group, the allocation would succeed and the
// process be killed later. Model building and the solver each hold one while they run, and
// catch std::bad_alloc. The limit in force before is restored when the object goes; a data
// limit already lower (the user's own ulimit -d, which the kernel counts the same way) is
// left as it is, margin and all.
class LimiteDeDatos {
public:
    LimiteDeDatos();
    ~LimiteDeDatos();
    LimiteDeDatos(const LimiteDeDatos&) = delete;
    LimiteDeDatos& operator=(const LimiteDeDatos&) = delete;

private:
    rlimit anterior{};
    bool bajado = false;
};
