#pragma once

// Every heap allocation and release the test binary makes goes through the replaced global
// operators new and delete, which count them here.
namespace allocationCounter
{
long allocations() noexcept;
long releases() noexcept;
} // namespace allocationCounter
