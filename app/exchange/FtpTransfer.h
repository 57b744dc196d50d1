// FtpTransfer: the exchange with the office's FTP server in transfer mode 3, over the dial-up entry "GPRS": the
// upload of the export files and the download of the master-data file. Each call dials, connects with "FTP"
// "Server" ("host:port" or port 21), "Name" and "Password" (taken in clear only for the login; one an earlier
// installation left in clear is sealed on this first use), transfers in binary over passive mode, closes the
// connection and hangs up on every path, and tells the user of a failure ("Fehler!" and the failing step, or the
// three-line message of a missing master-data file).
// With "FTP" "TLS" = 1 (any value but 0) the connection is FTP over explicit TLS with the server's certificate checked
// (against the host's trust store, or the certificates of the device file "FTP" "CAFile"); a server without TLS is
// refused. After a failure the progress box is hidden again and the active screen shown full-screen, as after a
// success. Left out on purpose: resuming a broken transfer (a file is sent again whole), server folders that do not
// exist yet (they are the office's to make).
#pragma once

#include "platform/core/CeTypes.h"

// Uploads every file of "\Export" but "export.tmp" into "FTP" "Directory". TRUE when every file was sent.
BOOL FtpUpload();
// Fetches "STAMM.DAT" (then "stamm.dat") from "FTP" "Directory2" into "\Import". TRUE when it was fetched.
BOOL FtpDownloadMasterData();
