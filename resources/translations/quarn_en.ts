<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AgreementDialog</name>
    <message>
        <source>terms of use</source>
        <translation>Terms of use</translation>
    </message>
    <message>
        <source>agree terms of use</source>
        <translation>I agree to the terms of use</translation>
    </message>
    <message>
        <source>provide informaion agreement</source>
        <translation>Consent to share personal information</translation>
    </message>
    <message>
        <source>agree provide informaion</source>
        <translation>I agree to share my personal information</translation>
    </message>
    <message>
        <source>provide informaion rule</source>
        <translation>Privacy policy</translation>
    </message>
    <message>
        <source>agree provide information rule</source>
        <translation>I agree to the privacy policy</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>Agree</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Arial</source>
        <translation>Arial</translation>
    </message>
    <message>
        <source>Terms of use agreement</source>
        <translation>Terms of use agreement</translation>
    </message>
    <message>
        <source>Terms of use and provide information agreement</source>
        <translation>Terms of use and consent to share personal information</translation>
    </message>
    <message>
        <source>Need to agree for play %1.</source>
        <translation>You need to agree to these terms to play %1.</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Arial</source>
        <translation>Arial</translation>
    </message>
    <message>
        <source>Select location type</source>
        <translation>Choose your network location</translation>
    </message>
    <message>
        <source>Please select your network location type in order to protect your QUARN account. If you are using a public PC, you can&apos;t use the &quot;Keep me signed in&quot; option</source>
        <translation>To protect your QUARN account, tell us where you are using it. On a public PC, &quot;Keep me signed in&quot; is not available.</translation>
    </message>
    <message>
        <source>private PC</source>
        <translation>Private PC</translation>
    </message>
    <message>
        <source>public PC</source>
        <translation>Public PC</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>TIRN7</source>
        <translation>QUARN</translation>
    </message>
    <message>
        <source>config is not valid.</source>
        <translation>The settings could not be loaded.</translation>
    </message>
    <message>
        <source>Failed to Login.</source>
        <translation>Sign-in failed.</translation>
    </message>
    <message>
        <source>Another user logged in.
Retry after logout.</source>
        <translation>Another user is signed in.
Sign out and try again.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>The link could not sign in. You are still signed in.</source>
        <translation>The link could not sign in. You are still signed in.</translation>
    </message>
    <message>
        <source>Duplicated Login</source>
        <translation>Signed in elsewhere</translation>
    </message>
    <message>
        <source>Current ID is already logged in.</source>
        <translation>This account is already signed in.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Customer Center</source>
        <translation>Customer Center</translation>
    </message>
    <message>
        <source>Login fail</source>
        <translation>Sign-in failed</translation>
    </message>
    <message>
        <source>There is no quarn subscription information.
Agree to Terms, please login again.</source>
        <translation>There is no QUARN account for this sign-in.
Agree to the terms, then sign in again.</translation>
    </message>
    <message>
        <source>Sign up with your %1 account</source>
        <translation>Sign up with your %1 account</translation>
    </message>
    <message>
        <source>Sleep account.</source>
        <translation>This account is dormant.</translation>
    </message>
    <message>
        <source>The account was blocked. Please confirm the sanction history.</source>
        <translation>This account has been blocked. Please check its sanction history.</translation>
    </message>
    <message>
        <source>ID protection</source>
        <translation>ID protection</translation>
    </message>
    <message>
        <source>You have entered the incorrect password more than 10 times. Please deactivate the ID protection and try again</source>
        <translation>You have entered a wrong password more than 10 times. Turn off ID protection and try again.</translation>
    </message>
    <message>
        <source>Deactivate Protection</source>
        <translation>Deactivate Protection</translation>
    </message>
    <message>
        <source>This IP address is not allowed for access.</source>
        <translation>Access from this IP address is not allowed.</translation>
    </message>
    <message>
        <source>This country is not allowed an access.</source>
        <translation>Access from this country is not allowed.</translation>
    </message>
    <message>
        <source>Failed to get right to login.
Please Retry.</source>
        <translation>Could not get permission to sign in.
Please try again.</translation>
    </message>
    <message>
        <source>Email verification is required.</source>
        <translation>Email verification is required.</translation>
    </message>
    <message>
        <source>EMail verification</source>
        <translation>Verify email</translation>
    </message>
    <message>
        <source>Your ID is now proceeding withdraw of the membership.</source>
        <translation>This account is being closed.</translation>
    </message>
    <message>
        <source>QUARN Mobile not change password.</source>
        <translation>This QUARN Mobile account has no password yet.</translation>
    </message>
    <message>
        <source>Not agree to term.</source>
        <translation>You have not agreed to the terms.</translation>
    </message>
    <message>
        <source>Authentication failed.</source>
        <translation>Authentication failed.</translation>
    </message>
    <message>
        <source>Invalid OTP number.</source>
        <translation>Invalid OTP number.</translation>
    </message>
    <message>
        <source>Expiration of OTP Session.</source>
        <translation>OTP session expired</translation>
    </message>
    <message>
        <source>OTP session is expired.</source>
        <translation>The OTP session has expired.</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>Network Error</translation>
    </message>
    <message>
        <source>Failed to connect. Check the network connection.</source>
        <translation>Failed to connect. Check the network connection.</translation>
    </message>
    <message>
        <source>The server&apos;s answer did not open a session.</source>
        <translation>The server&apos;s answer did not open a session.</translation>
    </message>
    <message>
        <source>This link belongs to another member.</source>
        <translation>This link belongs to another member.</translation>
    </message>
    <message>
        <source>Please check your ID or password.</source>
        <translation>Please check your ID or password.</translation>
    </message>
    <message>
        <source>The server could not be verified.</source>
        <translation>The server could not be verified.</translation>
    </message>
    <message>
        <source>Application: %1
Environment: %2</source>
        <translation>Application: %1
Environment: %2</translation>
    </message>
</context>
<context>
    <name>ConclusionPage</name>
    <message>
        <source>Installing game</source>
        <translation>Installing game</translation>
    </message>
    <message>
        <source>Downloading game from QUARN.</source>
        <translation>Downloading game from QUARN.</translation>
    </message>
    <message>
        <source>If the installation is interrupted by client shutdown, you can resume the installation by specifying the same folder at the next installation.</source>
        <translation>If QUARN closes during the installation, you can resume it by choosing the same folder next time.</translation>
    </message>
    <message>
        <source>This installation will be automatically suspended when you start another game.</source>
        <translation>This installation pauses automatically when you start another game.</translation>
    </message>
    <message>
        <source>Enjoy various contents on QUARN while you wait for the download to complete.</source>
        <translation>Enjoy what else QUARN offers while the download completes.</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <source>Cancel install</source>
        <translation>Cancel install</translation>
    </message>
    <message>
        <source>Installation finished.</source>
        <translation>Installation finished.</translation>
    </message>
</context>
<context>
    <name>ConfigDialog</name>
    <message>
        <source>Config</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Save Changes and Exit</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <source>Discard Changes and Exit</source>
        <translation>Close without saving</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>General Configurations</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>Nofitication Configurations</source>
        <translation>Notification Settings</translation>
    </message>
</context>
<context>
    <name>ConfigPageGeneral</name>
    <message>
        <source>Launch Tirn7 when system starts</source>
        <translation>Start QUARN when the computer starts</translation>
    </message>
    <message>
        <source>select language for TIRN7</source>
        <translation>Choose the language of QUARN</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Auto Startup</source>
        <translation>Auto Startup</translation>
    </message>
    <message>
        <source>select connection type for TIRN7</source>
        <translation>Choose how QUARN is used on this computer</translation>
    </message>
    <message>
        <source>using public-pc may cause security problem</source>
        <translation>Signing in on a public PC may put your account at risk</translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation>Connection Type</translation>
    </message>
    <message>
        <source>Private PC</source>
        <translation>Private PC</translation>
    </message>
    <message>
        <source>Public PC</source>
        <translation>Public PC</translation>
    </message>
    <message>
        <source>Auto Login</source>
        <translation>Auto Login</translation>
    </message>
    <message>
        <source>Save ID</source>
        <translation>Save ID</translation>
    </message>
    <message>
        <source>Auto login when launch</source>
        <translation>Sign in automatically at start</translation>
    </message>
    <message>
        <source>manage folder for TIRN7</source>
        <translation>Manage the game folders of QUARN</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>My Game Folder</source>
        <translation>My Game Folder</translation>
    </message>
    <message>
        <source>You need to restart QUARN to apply these changes. Do you want to exit now?</source>
        <translation>You need to restart QUARN to apply these changes. Do you want to exit now?</translation>
    </message>
    <message>
        <source>You can&apos;t change Auto Login configs.&lt;br&gt;You logged in with Web-Login information.</source>
        <translation>Automatic sign-in cannot be changed here.&lt;br&gt;You signed in through the web.</translation>
    </message>
</context>
<context>
    <name>ConfigPageNotification</name>
    <message>
        <source>Sound when noti</source>
        <translation>Play a sound with notifications</translation>
    </message>
    <message>
        <source>Notification Sound</source>
        <translation>Notification Sound</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Someone follow me</source>
        <translation>Someone subscribes to me</translation>
    </message>
    <message>
        <source>Someone comment my post</source>
        <translation>Someone comments on my post</translation>
    </message>
    <message>
        <source>Someone comment like at my post</source>
        <translation>Someone likes my post</translation>
    </message>
    <message>
        <source>Others share my posts</source>
        <translation>Someone shares my post</translation>
    </message>
    <message>
        <source>Other tag me</source>
        <translation>Someone tags me</translation>
    </message>
    <message>
        <source>Receive friend request</source>
        <translation>I receive a friend request</translation>
    </message>
    <message>
        <source>When the friend request is accepted</source>
        <translation>My friend request is accepted</translation>
    </message>
    <message>
        <source>select notifications to receive</source>
        <translation>Choose the notifications to receive</translation>
    </message>
</context>
<context>
    <name>EulaPage</name>
    <message>
        <source>User License Agreement</source>
        <translation>User License Agreement</translation>
    </message>
    <message>
        <source>You need to accept the End User License Agreement for %1 setup. Please check the terms agreed will be installed, please proceed.</source>
        <translation>To install %1 you need to accept the End User License Agreement. Read the terms and agree to continue.</translation>
    </message>
</context>
<context>
    <name>GamePageContent</name>
    <message>
        <source>Version %1 installed, version %2 available</source>
        <translation>Version %1 installed, version %2 available</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Latest version %1</source>
        <translation>Latest version %1</translation>
    </message>
</context>
<context>
    <name>InstallDetectorWidget</name>
    <message>
        <source>Installed</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install</translation>
    </message>
</context>
<context>
    <name>InstallDialog</name>
    <message>
        <source>%1 Game Install</source>
        <translation>Install %1</translation>
    </message>
    <message>
        <source>agree</source>
        <translation>Agree</translation>
    </message>
    <message>
        <source>Existing game update</source>
        <translation>Update existing game</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>Reinstall</translation>
    </message>
    <message>
        <source>next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>You may need to install requirement access to the game normally. 
Do you want to proceed?</source>
        <translation>The game may need some required programs to run properly.
Do you want to continue?</translation>
    </message>
    <message>
        <source>install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Install Error</source>
        <translation>Install Error</translation>
    </message>
</context>
<context>
    <name>IsRescuePage</name>
    <message>
        <source>The game is already installed.</source>
        <translation>The game is already installed.</translation>
    </message>
    <message>
        <source>Please select an installation method.</source>
        <translation>Please choose how to install.</translation>
    </message>
    <message>
        <source>The game is already installed, You can update or reinstall.</source>
        <translation>The game is already installed. You can update or reinstall it.</translation>
    </message>
    <message>
        <source>If you are updating an already-installed games, The installation time can be shortened.</source>
        <translation>Updating a game that is already installed takes less time.</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Arial</source>
        <translation>Arial</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Keep me signed in</source>
        <translation>Keep me signed in</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Sign In</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Sign Up</translation>
    </message>
    <message>
        <source>Find PW</source>
        <translation>Find password</translation>
    </message>
    <message>
        <source>Find ID</source>
        <translation>Find ID</translation>
    </message>
    <message>
        <source>Save ID</source>
        <translation>Save ID</translation>
    </message>
    <message>
        <source>Pebble Racer User can sign in&lt;br&gt;&lt;a href=&quot;%1&quot;&gt;&lt;font color=#878b97&gt;Duskhammer Home&lt;/font&gt;&lt;/a&gt; only.</source>
        <translation>Pebble Racer members sign in&lt;br&gt;only at &lt;a href=&quot;%1&quot;&gt;&lt;font color=#878b97&gt;Duskhammer Home&lt;/font&gt;&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>CAPS-LOCK is turned on.</source>
        <translation>Caps Lock is on.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Do you want to exit TIRN7?</source>
        <translation>Do you want to exit QUARN?</translation>
    </message>
    <message>
        <source>You will also exit from your current game. Do you want to exit?</source>
        <translation>You will also exit from your current game. Do you want to exit?</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>I received a friend request. If you accept, you will be added to your friend list.</source>
        <translation>You have a friend request. If you accept, they join your friend list.</translation>
    </message>
    <message>
        <source>Friend Request</source>
        <translation>Friend Request</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Changing language will effect after restart.
Do you want to proceed?</source>
        <translation>The new language takes effect after a restart.
Do you want to continue?</translation>
    </message>
</context>
<context>
    <name>MandatoryinstallPage</name>
    <message>
        <source>Install the required program</source>
        <translation>Install required programs</translation>
    </message>
    <message>
        <source>For optimal gameplay, you need to install the required programs below. Please avoid other tasks during the installation process.</source>
        <translation>For optimal gameplay, you need to install the required programs below. Please avoid other tasks during the installation process.</translation>
    </message>
    <message>
        <source>DirectX 9.0C Online versions installed</source>
        <translation>DirectX 9.0c (online installer)</translation>
    </message>
    <message>
        <source>VC 2010 Redist Online versions installed</source>
        <translation>Visual C++ 2010 Redistributable (online installer)</translation>
    </message>
    <message>
        <source>.NET Framework Online versions installed</source>
        <translation>.NET Framework (online installer)</translation>
    </message>
</context>
<context>
    <name>NotiChildFriendWidget</name>
    <message>
        <source>There are no friend requests.</source>
        <translation>There are no friend requests.</translation>
    </message>
    <message>
        <source>View all friend requests</source>
        <translation>View all friend requests</translation>
    </message>
</context>
<context>
    <name>NotiChildGameActivityWidget</name>
    <message>
        <source>This service will come soon.</source>
        <translation>This service is coming soon.</translation>
    </message>
</context>
<context>
    <name>NotiChildNotiWidget</name>
    <message>
        <source>There is no notification.</source>
        <translation>No notifications.</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>View All</translation>
    </message>
</context>
<context>
    <name>NotiChildUnreadMemoWidget</name>
    <message>
        <source>There is no unread message.</source>
        <translation>No unread messages.</translation>
    </message>
</context>
<context>
    <name>NotiChildWidget</name>
    <message>
        <source>Arial</source>
        <translation>Arial</translation>
    </message>
</context>
<context>
    <name>NotiHeader</name>
    <message>
        <source>Arial</source>
        <translation>Arial</translation>
    </message>
    <message>
        <source>Noti Message</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Friend Request</source>
        <translation>Friend Request</translation>
    </message>
</context>
<context>
    <name>NotiListFriendItemWidget</name>
    <message>
        <source>%1 sent you a friend request.</source>
        <translation>%1 sent you a friend request.</translation>
    </message>
    <message>
        <source>Friend</source>
        <translation>Friend</translation>
    </message>
</context>
<context>
    <name>NotiListNotiItemWidget</name>
    <message>
        <source>%1 person in addition to %2 has subscribed to you.</source>
        <translation>%2 and %1 others have subscribed to you.</translation>
    </message>
    <message>
        <source>%1 person in addition to %2 writes a comment to your feed.</source>
        <translation>%2 and %1 others commented on your feed.</translation>
    </message>
    <message>
        <source>%1 person in addition to %2 likes your feed.</source>
        <translation>%2 and %1 others like your feed.</translation>
    </message>
    <message>
        <source>%1 person in addition to %2 has shared your feed in own timeline.</source>
        <translation>%2 and %1 others shared your feed on their timelines.</translation>
    </message>
    <message>
        <source>%1 writes a comment to your feed.</source>
        <translation>%1 commented on your feed.</translation>
    </message>
    <message>
        <source>%1 has shared your feed in own timeline.</source>
        <translation>%1 shared your feed on their timeline.</translation>
    </message>
    <message>
        <source>Unknown User</source>
        <translation>Unknown User</translation>
    </message>
    <message>
        <source>%1 has subscribed to you.</source>
        <translation>%1 has subscribed to you.</translation>
    </message>
    <message>
        <source>%1 accepted a friend request.</source>
        <translation>%1 accepted a friend request.</translation>
    </message>
    <message>
        <source>%1 likes your feed.</source>
        <translation>%1 likes your feed.</translation>
    </message>
    <message>
        <source>Your feed blocked automatically because it was reported more than 20 times. For more information, please contact the Customer Center.</source>
        <translation>Your feed was blocked automatically because it was reported more than 20 times. For more information, please contact the Customer Center.</translation>
    </message>
    <message>
        <source>%1 mentions you in a post.</source>
        <translation>%1 mentions you in a post.</translation>
    </message>
    <message>
        <source>%1 mentions you in a comment.</source>
        <translation>%1 mentions you in a comment.</translation>
    </message>
    <message>
        <source>Noti</source>
        <translation>Notification</translation>
    </message>
</context>
<context>
    <name>NotiListUnreadMemoItemWidget</name>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>NotiWidget</name>
    <message>
        <source>Notification</source>
        <translation>Notification</translation>
    </message>
</context>
<context>
    <name>OTPDialog</name>
    <message>
        <source>Arial</source>
        <translation>Arial</translation>
    </message>
    <message>
        <source>Authenticate</source>
        <translation>Authenticate</translation>
    </message>
    <message>
        <source>&lt;font color=#c6cad5&gt;Account is protected by &lt;font color=#f0562d&gt;QUARN Authenticator&lt;/font&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=#c6cad5&gt;This account is protected by &lt;font color=#f0562d&gt;QUARN Authenticator&lt;/font&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Type OTP</source>
        <translation>Type OTP</translation>
    </message>
    <message>
        <source>Insert OTP number please.</source>
        <translation>Please enter your OTP number.</translation>
    </message>
    <message>
        <source>If you were not able to use QUARN authenticator, &lt;a href=&quot;%1&quot;&gt;&lt;font color=#f0562d&gt;cancel authenticator&lt;/font&gt;&lt;/a&gt;.</source>
        <translation>If you cannot use QUARN Authenticator, &lt;a href=&quot;%1&quot;&gt;&lt;font color=#f0562d&gt;turn it off&lt;/font&gt;&lt;/a&gt;.</translation>
    </message>
</context>
<context>
    <name>PatchProgress</name>
    <message>
        <source>Preparing</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>Decompressing</source>
        <translation>Decompressing</translation>
    </message>
    <message>
        <source>Checking files</source>
        <translation>Checking files</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 left</translation>
    </message>
</context>
<context>
    <name>PatchThread</name>
    <message>
        <source>Information Installation</source>
        <translation>Unfinished installation</translation>
    </message>
    <message>
        <source>There are information about installation. Do you want to continue?</source>
        <translation>An earlier installation was not finished. Do you want to continue it?</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Start over</translation>
    </message>
</context>
<context>
    <name>PathRegisterPage</name>
    <message>
        <source>Preparing to install the game</source>
        <translation>Preparing to install the game</translation>
    </message>
    <message>
        <source>Required disk space</source>
        <translation>Required disk space</translation>
    </message>
    <message>
        <source>Installation Path</source>
        <translation>Installation Path</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Create a game shortcut on the Start menu</source>
        <translation>Create a game shortcut on the Start menu</translation>
    </message>
    <message>
        <source>Create a game shortcut on your desktop</source>
        <translation>Create a game shortcut on your desktop</translation>
    </message>
    <message>
        <source>Free disk space</source>
        <translation>Free disk space</translation>
    </message>
    <message>
        <source>Low disk space.</source>
        <translation>Low disk space.</translation>
    </message>
    <message>
        <source>Not enough disk space. Please free up some space and try again.</source>
        <translation>Not enough disk space. Please free up some space and try again.</translation>
    </message>
</context>
<context>
    <name>PushInterpreter</name>
    <message>
        <source>TIRN7</source>
        <translation>QUARN</translation>
    </message>
</context>
<context>
    <name>QGameBlockBox</name>
    <message>
        <source>Service Restriction</source>
        <translation>Service Restriction</translation>
    </message>
    <message>
        <source>Your use of this game is restricted for the following reason.</source>
        <translation>Your use of this game is restricted for the following reason.</translation>
    </message>
</context>
<context>
    <name>QGameCardItem</name>
    <message>
        <source>Under maintenance</source>
        <translation>Under maintenance</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>Not installed</translation>
    </message>
</context>
<context>
    <name>QGameDeleteBox</name>
    <message>
        <source>Delete Game</source>
        <translation>Delete Game</translation>
    </message>
    <message>
        <source>Please wait until it is deleted.</source>
        <translation>Please wait until it is deleted.</translation>
    </message>
</context>
<context>
    <name>QGameLibrary</name>
    <message>
        <source>%1year %2month %3day</source>
        <translation>%2/%3/%1</translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>%1 days ago</translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation>%1 hours ago</translation>
    </message>
    <message>
        <source>%1 minutes ago</source>
        <translation>%1 minutes ago</translation>
    </message>
    <message>
        <source>just now</source>
        <translation>just now</translation>
    </message>
</context>
<context>
    <name>QGameLibraryCard</name>
    <message>
        <source>My Games</source>
        <translation>My Games</translation>
    </message>
</context>
<context>
    <name>QGamePage</name>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Starting</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Last played %1</source>
        <translation>Last played %1</translation>
    </message>
    <message>
        <source>Played for %1 min</source>
        <translation>Played for %1 min</translation>
    </message>
    <message>
        <source>Played for %1 h %2 min</source>
        <translation>Played for %1 h %2 min</translation>
    </message>
    <message>
        <source>This game is under maintenance.</source>
        <translation>This game is under maintenance.</translation>
    </message>
    <message>
        <source>Until %1</source>
        <translation>Until %1</translation>
    </message>
    <message>
        <source>Install cancelled. What was downloaded is kept: installing again resumes it.</source>
        <translation>Install cancelled. What was downloaded is kept: installing again resumes it.</translation>
    </message>
</context>
<context>
    <name>QGameSideTree</name>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Game Home</source>
        <translation>Game Home</translation>
    </message>
    <message>
        <source>Create Desktop Shortcut</source>
        <translation>Create Desktop Shortcut</translation>
    </message>
    <message>
        <source>Delete Game</source>
        <translation>Delete Game</translation>
    </message>
</context>
<context>
    <name>QNotify</name>
    <message>
        <source>Arial</source>
        <translation>Arial</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>QUARN EXIT</source>
        <translation>Exit QUARN</translation>
    </message>
    <message>
        <source>Do you want to delete game?</source>
        <translation>Do you want to delete this game?</translation>
    </message>
    <message>
        <source>Delete game</source>
        <translation>Delete game</translation>
    </message>
    <message>
        <source>The game is running. Please try again after you exit the game completely.</source>
        <translation>The game is running. Please try again after you exit the game completely.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Arial</source>
        <translation>Arial</translation>
    </message>
    <message>
        <source>Need to install requirement</source>
        <translation>Need to install requirement</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Go to official page</source>
        <translation>Go to official page</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Personal verification</source>
        <translation>Personal verification</translation>
    </message>
    <message>
        <source>You cannot play a game until you have completed your personal verification. Personal verification is required only once when you play a game, charge Cash, or purchase a product.</source>
        <translation>You cannot play a game until you have completed your personal verification. Personal verification is required only once when you play a game, charge Cash, or purchase a product.</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>You are under-age.</source>
        <translation>You are under age.</translation>
    </message>
    <message>
        <source>You do not meet the minimum age requirement to play this game.</source>
        <translation>You do not meet the minimum age requirement to play this game.</translation>
    </message>
    <message>
        <source>You need to agreement of parents.</source>
        <translation>Parental consent is required.</translation>
    </message>
    <message>
        <source>You have verified your identity, but as a minor you are required to obtain parental consent.</source>
        <translation>You have verified your identity, but as a minor you are required to obtain parental consent.</translation>
    </message>
    <message>
        <source>Agreement</source>
        <translation>Agreement</translation>
    </message>
    <message>
        <source>Failed to execute game.</source>
        <translation>The game could not be started.</translation>
    </message>
    <message>
        <source>Your purchase log is not exist. Execution will be canceled.</source>
        <translation>No purchase of this game was found. The game will not start.</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Installing</translation>
    </message>
    <message>
        <source>Another installation is already in progress.</source>
        <translation>Another installation is already in progress.</translation>
    </message>
    <message>
        <source>Install Error</source>
        <translation>Install Error</translation>
    </message>
    <message>
        <source>There was a problem with the network. Check the status and try again.</source>
        <translation>There was a network problem. Check your connection and try again.</translation>
    </message>
    <message>
        <source>There is not enough free disk space. After gaining space and try again.</source>
        <translation>There is not enough free disk space. Free up some space and try again.</translation>
    </message>
    <message>
        <source>An error occurred while updating. (%1)
Search &quot;%1&quot; in Customer Center.</source>
        <translation>An error occurred while updating. (%1)
Search for &quot;%1&quot; in the Customer Center.</translation>
    </message>
    <message>
        <source>Customer Center</source>
        <translation>Customer Center</translation>
    </message>
    <message>
        <source>Game Install Error</source>
        <translation>Game Install Error</translation>
    </message>
    <message>
        <source>There is error with game files. Need re-installation.</source>
        <translation>The game files are damaged. Please reinstall the game.</translation>
    </message>
    <message>
        <source>Game Not Found</source>
        <translation>Game Not Found</translation>
    </message>
    <message>
        <source>Failed to retrieve Game Data. QUARN will be closed.</source>
        <translation>The game data could not be loaded. QUARN will close.</translation>
    </message>
    <message>
        <source>Until %1</source>
        <translation>Until %1</translation>
    </message>
    <message>
        <source>Game Force Quit</source>
        <translation>Game stopped</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>You will be logged out. Will you log in other id?</source>
        <translation>You will be signed out. Do you want to sign in with another account?</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>My Info</source>
        <translation>My Info</translation>
    </message>
    <message>
        <source>My Cash</source>
        <translation>My Cash</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Configurations</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Sign Out</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Choose Directory</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>Unable to delete</source>
        <translation>Unable to delete</translation>
    </message>
    <message>
        <source>Failed Delete</source>
        <translation>Delete failed</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Save Error</translation>
    </message>
    <message>
        <source>The server could not be verified.</source>
        <translation>The server could not be verified.</translation>
    </message>
    <message>
        <source>Failed to connect. Check the network connection.</source>
        <translation>Failed to connect. Check the network connection.</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>Network Error</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>QTitleWidget</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>QUARN Menu</source>
        <translation>QUARN Menu</translation>
    </message>
    <message>
        <source>Go to My Timeline</source>
        <translation>Go to My Timeline</translation>
    </message>
    <message>
        <source>Confirm Notification</source>
        <translation>Notifications</translation>
    </message>
</context>
<context>
    <name>QZupopupBox</name>
    <message>
        <source>Arial</source>
        <translation>Arial</translation>
    </message>
</context>
<context>
    <name>RescueThread</name>
    <message>
        <source>The repair tool could not be started: %1</source>
        <translation>The repair tool could not be started: %1</translation>
    </message>
    <message>
        <source>The repair tool ended without repairing the game: %1</source>
        <translation>The repair tool ended without repairing the game: %1</translation>
    </message>
    <message>
        <source>The repair tool ended without a repair map.</source>
        <translation>The repair tool ended without a repair map.</translation>
    </message>
</context>
<context>
    <name>RescueUpdatePage</name>
    <message>
        <source>Proceed game update.</source>
        <translation>Update the game.</translation>
    </message>
    <message>
        <source>Start update to newest file as compared with already installed file.</source>
        <translation>The installed files are compared with the newest ones and only what changed is downloaded.</translation>
    </message>
    <message>
        <source>If you are updating an already-installed games, The installation time can be shortened.</source>
        <translation>Updating a game that is already installed takes less time.</translation>
    </message>
</context>
<context>
    <name>StartupFailure</name>
    <message>
        <source>QUARN could not find the folder it is installed in, so it cannot start. Please start QUARN again.</source>
        <translation>QUARN could not find the folder it is installed in, so it cannot start. Please start QUARN again.</translation>
    </message>
</context>
<context>
    <name>WebapiUserinfo</name>
    <message>
        <source>Unknown User</source>
        <translation>Unknown User</translation>
    </message>
</context>
<context>
    <name>conf::ConfigGeneral</name>
    <message>
        <source>ko</source>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>configDownFolderDialog</name>
    <message>
        <source>You can install Tirn7 contents in selected directory.</source>
        <translation>QUARN installs games in the folders chosen here.</translation>
    </message>
    <message>
        <source>My Game Down Folder</source>
        <translation>My Game Folders</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>used space</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>free space</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>You should have 1 more directory.</source>
        <translation>At least one folder is needed.</translation>
    </message>
    <message>
        <source>You can only delete an empty save folder.</source>
        <translation>Only a folder without installed games can be removed.</translation>
    </message>
    <message>
        <source>The game folders could not be saved.</source>
        <translation>The game folders could not be saved.</translation>
    </message>
</context>
</TS>
