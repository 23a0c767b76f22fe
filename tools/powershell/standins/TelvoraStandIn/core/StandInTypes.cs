// .NET types the scripts reach without a command: stand-ins registered under the real names as
// type accelerators, which every runspace of the process resolves first.
using System;
using System.IO;

public static class StandInCleanup
{
    public static void DeleteOnExit(string directory)
    {
        // The scan runner ends with Environment.Exit when it abandons a collector: no finally runs.
        AppDomain.CurrentDomain.ProcessExit += (sender, e) =>
        {
            try { if (Directory.Exists(directory)) Directory.Delete(directory, true); } catch (Exception) { }
        };
    }
}

public static class StandInDrives
{
    static readonly object gate = new object();
    static string root;
    static long freeAtStart;
    static long filesAtStart = -1;

    // Free space moves with the files below the stand-in drive: deleting them frees space. The
    // files are counted at the first measure, when every area has rendered its own.
    public static void Configure(string driveRoot, long freeBytes)
    {
        lock (gate)
        {
            root = driveRoot;
            freeAtStart = freeBytes;
            filesAtStart = -1;
        }
    }

    public static long FreeBytes()
    {
        if (root == null) return 0;
        long files = FileBytes();
        lock (gate)
        {
            if (filesAtStart < 0) filesAtStart = files;
            return Math.Max(0, freeAtStart + filesAtStart - files);
        }
    }

    static long FileBytes()
    {
        long total = 0;
        foreach (string file in Directory.EnumerateFiles(root, "*", SearchOption.AllDirectories))
        {
            try { total += new FileInfo(file).Length; } catch (IOException) { }
        }
        return total;
    }
}

public class StandInDriveInfo
{
    public StandInDriveInfo(string driveName) { Name = driveName.TrimEnd('\\') + "\\"; }
    public string Name { get; private set; }
    public long AvailableFreeSpace { get { return StandInDrives.FreeBytes(); } }
    public long TotalFreeSpace { get { return StandInDrives.FreeBytes(); } }
    public bool IsReady { get { return true; } }
}

public class StandInWindowsIdentity
{
    public static StandInWindowsIdentity GetCurrent() { return new StandInWindowsIdentity(); }
    public string Name { get { return Environment.GetEnvironmentVariable("COMPUTERNAME") + "\\Administrator"; } }
}

public class StandInWindowsPrincipal
{
    public StandInWindowsPrincipal(object identity) { }

    // Elevated unless the stand-in machine was asked to run the scripts without administrator rights.
    public bool IsInRole(object role)
    {
        string faults = Environment.GetEnvironmentVariable("TELVORA_STANDIN_FAULT") ?? "";
        return faults.IndexOf("access-denied:Administrator", StringComparison.OrdinalIgnoreCase) < 0;
    }
}
