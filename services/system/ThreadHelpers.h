// Threads and the module's critical sections.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/CriticalSection.h"
#include "platform/WorkerThread.h"

using CriticalLock = platform::CriticalSection;

// A new critical section on the heap, owned by the caller until DeleteLock.
CriticalLock* NewLock();
void EnterLock(CriticalLock* lock);
// Always 0.
int LeaveLock(CriticalLock* lock);
void DeleteLock(CriticalLock* lock);

using ThreadProc = std::uint32_t (*)(void* parameter);

// Starts a thread running proc(parameter) at once. The handle reports whether the thread still runs and
// its exit code; destroying it waits for the thread to end. Null when no thread could be started.
std::unique_ptr<platform::WorkerThread> RunThread(ThreadProc proc, void* parameter);
