// The session registry: a singly linked list of local-heap entries keyed by
// process identity.  Because the identity is the same on every call from one
// process, the list holds in practice one entry, bound to the session of the
// latest binding call.
#include "session/registry.h"

#include "maihq7.h"

namespace {

// Remembers which session the process is working with, so that code without a session argument can
// ask for it. Binding reuses an entry of the same identity or a free one before it allocates;
// releasing unlinks and frees the entry. All functions walk the one chain from registryHead and
// take no lock of their own. Entries hold plain pointers to session records, so an entry must be
// removed or redirected before its session is freed.
struct RegistryEntry {
    DWORD processId;  // 0 marks a free entry
    MappingSession *session;
    RegistryEntry *next;
};

RegistryEntry *registryHead = nullptr;

// LPTR zeroes the block, so next is already null and the entry can be appended as the tail.
RegistryEntry *newEntry(MappingSession *session, DWORD id) {
    auto *e = static_cast<RegistryEntry *>(LocalAlloc(LPTR, sizeof(RegistryEntry)));
    if (e) {
        e->session = session;
        e->processId = id;
    }
    return e;
}

}  // namespace

DWORD dwProcessIdentity(void) {
    // GetCurrentProcess returns a constant pseudo-handle, (HANDLE)-1, so the identity is
    // 0xFFFFFFFF and never collides with the free mark 0.
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(GetCurrentProcess()));
}

void vResetSessionRegistry(void) { registryHead = nullptr; }

WORD rcInitSessionRegistry(void) {
    if (registryHead != nullptr) return MAI_OK;
    registryHead = newEntry(nullptr, 0);
    return registryHead ? MAI_OK : MAI_ERR_FAILED;
}

WORD rcBindSession(MappingSession *session) {
    RegistryEntry *last = nullptr;
    RegistryEntry *taken = nullptr;
    for (RegistryEntry *e = registryHead; e != nullptr; e = e->next) {
        if (e->processId == session->processId || e->processId == 0) {
            taken = e;
            break;
        }
        // Trails the walk, so a new entry goes after the tail; still null when the list is empty.
        last = e;
    }
    if (taken) {
        taken->session = session;
        taken->processId = session->processId;
    } else {
        taken = newEntry(session, session->processId);
        if (taken == nullptr) return MAI_ERR_FAILED;
        if (last) last->next = taken;
        else registryHead = taken;
    }
    if (session->ownerWindow == nullptr) session->ownerWindow = GetActiveWindow();
    return MAI_OK;
}

WORD rcReleaseSession(MappingSession *session) {
    RegistryEntry *prev = nullptr;
    for (RegistryEntry *e = registryHead; e != nullptr; prev = e, e = e->next) {
        // Compares identities, not session pointers: the entry goes even when it is bound to
        // another session of this process.
        if (e->processId != session->processId) continue;
        if (prev) prev->next = e->next;
        else registryHead = e->next;
        LocalFree(e);
        return MAI_OK;
    }
    return MAI_ERR_FAILED;
}

MappingSession *pCurrentSession(void) {
    DWORD id = dwProcessIdentity();
    for (RegistryEntry *e = registryHead; e != nullptr; e = e->next)
        if (e->processId == id) return e->session;
    return nullptr;
}

void vForgetSession(MappingSession *session) {
    RegistryEntry *prev = nullptr;
    RegistryEntry *e = registryHead;
    while (e != nullptr) {
        // Read before the entry may be freed; prev stays put when an entry is unlinked.
        RegistryEntry *next = e->next;
        if (e->session == session && e->processId != 0) {
            if (prev) prev->next = next;
            else registryHead = next;
            LocalFree(e);
        } else {
            prev = e;
        }
        e = next;
    }
}

void vUndoBind(MappingSession *session, MappingSession *previous) {
    if (previous == nullptr) {
        rcReleaseSession(session);
        return;
    }
    // Redirects only entries still pointing at the failed session, so a binding to another session
    // stays.
    for (RegistryEntry *e = registryHead; e != nullptr; e = e->next)
        if (e->processId == session->processId && e->session == session) e->session = previous;
}
