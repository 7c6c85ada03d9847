#pragma once
// The Direct3D 12, DXGI and HLSL compiler headers in the one order that builds
// with mingw-w64: the DirectX-Headers copy of d3d12.h (d3dx12.h needs its newer
// declarations) wants the RPC headers first, and its interfaces get their
// __uuidof from dxguids.h. DXGI and the compiler come from mingw-w64.
#include <windows.h>
#include <rpc.h>
#include <rpcndr.h>

#include <directx/d3d12.h>
#include <dxguids/dxguids.h>
#include <dxgi1_4.h>
#include <d3dcompiler.h>
#include <wrl/client.h>
