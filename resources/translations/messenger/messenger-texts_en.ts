<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AddFriendDialog</name>
    <message>
        <source>GAME FRIEND</source>
        <translation>GAME FRIENDS</translation>
    </message>
    <message>
        <source>MEMBERS SEARCH</source>
        <translation>FIND MEMBERS</translation>
    </message>
</context>
<context>
    <name>AddFriendRequest</name>
    <message>
        <source>Add selected member as a friend?</source>
        <translation>Add the selected member as a friend?</translation>
    </message>
    <message>
        <source>Add friend confirm</source>
        <translation>Add Friend</translation>
    </message>
    <message>
        <source>You exceeded the maxiumn number of friends.</source>
        <translation>You have reached the maximum number of friends.</translation>
    </message>
    <message>
        <source>Max friend confirm</source>
        <translation>Friend Limit Reached</translation>
    </message>
    <message>
        <source>Target member is exceeded the maxiumn number of friends.</source>
        <translation>This member has reached the maximum number of friends.</translation>
    </message>
</context>
<context>
    <name>CMacroViewDlg</name>
    <message>
        <source>SHORT SELECTION</source>
        <translation>QUICK MESSAGES</translation>
    </message>
</context>
<context>
    <name>ChatDialog</name>
    <message>
        <source>%1 now offline.
 Leave a message, %2 log in, will be available.</source>
        <translation>%1 is offline now.
Leave a message and %2 will see it after signing in.</translation>
    </message>
    <message>
        <source>%1 invited to %2</source>
        <translation>%1 invited %2.</translation>
    </message>
    <message>
        <source>invit chat</source>
        <translation>Invite to Chat</translation>
    </message>
    <message>
        <source>If Chatting room is closed,
 current voice chat will be closed as well.
</source>
        <translation>Closing this chat room
also ends the current voice chat.
</translation>
    </message>
    <message>
        <source>End chatting</source>
        <translation>End Chat</translation>
    </message>
    <message>
        <source>Transport exceeded the available capacity.</source>
        <translation>The file is larger than the transfer limit.</translation>
    </message>
    <message>
        <source>Exceeded available</source>
        <translation>File Too Large</translation>
    </message>
    <message>
        <source>Invaid image format.</source>
        <translation>This image format is not supported.</translation>
    </message>
    <message>
        <source>Exceed resolution.</source>
        <translation>The image resolution is too high.</translation>
    </message>
    <message>
        <source>Exceed resolution</source>
        <translation>Resolution Too High</translation>
    </message>
    <message>
        <source>Crop image is too small, retry.</source>
        <translation>The cropped area is too small. Please try again.</translation>
    </message>
    <message>
        <source>open</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>ChatManager</name>
    <message>
        <source>admin</source>
        <translation>Admin</translation>
    </message>
</context>
<context>
    <name>ChatParticipantTree</name>
    <message>
        <source>No NickName</source>
        <translation>No nickname</translation>
    </message>
</context>
<context>
    <name>ChatRoom</name>
    <message>
        <source>%1 entered.</source>
        <translation>%1 joined.</translation>
    </message>
    <message>
        <source>%1 are offline.
 Reconnection, chatting again the proceeding.</source>
        <translation>%1 is offline.
The chat continues once they are back online.</translation>
    </message>
</context>
<context>
    <name>CommonMsgBox</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>EmoticonDlg</name>
    <message>
        <source>EMOTICON</source>
        <translation>EMOTICONS</translation>
    </message>
</context>
<context>
    <name>FriendTree</name>
    <message>
        <source>FAVORITE</source>
        <translation>FAVORITES</translation>
    </message>
    <message>
        <source>Favorites there is no friend.</source>
        <translation>No favorite friends yet.</translation>
    </message>
    <message>
        <source>Drag to add afriend.</source>
        <translation>Drag a friend here to add them.</translation>
    </message>
    <message>
        <source>No NickName</source>
        <translation>No nickname</translation>
    </message>
    <message>
        <source>Cannot block the user who is talking 
currently.</source>
        <translation>You cannot block a friend
you are chatting with.</translation>
    </message>
    <message>
        <source>Cannot block</source>
        <translation>Cannot Block</translation>
    </message>
    <message>
        <source>Add blocking?</source>
        <translation>Block this friend?</translation>
    </message>
    <message>
        <source>Friend Blocking confirm</source>
        <translation>Block Friend</translation>
    </message>
</context>
<context>
    <name>GameTabDlg</name>
    <message>
        <source>Become a member to play with and friends.</source>
        <translation>Add the members you play with as friends.</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::BlockFriendDialog</name>
    <message>
        <source>UNBLOCKING</source>
        <translation>UNBLOCK</translation>
    </message>
    <message>
        <source>There is no blocked friend.</source>
        <translation>You have no blocked friends.</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::CategoryWidget</name>
    <message>
        <source>FRIEND</source>
        <translation>FRIENDS</translation>
    </message>
    <message>
        <source>Creating Chat</source>
        <translation>New Chat</translation>
    </message>
    <message>
        <source>Add to Friends</source>
        <translation>Add Friends</translation>
    </message>
    <message>
        <source>Manager blocked Friend</source>
        <translation>Manage Blocked Friends</translation>
    </message>
    <message>
        <source>Recommend a Friend Close</source>
        <translation>Hide Recommended Friends</translation>
    </message>
    <message>
        <source>Recommend a Friend Show</source>
        <translation>Show Recommended Friends</translation>
    </message>
    <message>
        <source>Messenger Setting</source>
        <translation>Messenger Settings</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::FriendRecommandWidget</name>
    <message>
        <source>VIEW RECOMMEND</source>
        <translation>VIEW RECOMMENDED</translation>
    </message>
    <message>
        <source>RECOMMEND</source>
        <translation>RECOMMENDED</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::FriendRequestRow</name>
    <message>
        <source>REQUEST</source>
        <translation>REQUESTED</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::FriendSearchTree</name>
    <message>
        <source>Remove?</source>
        <translation>Remove this friend?</translation>
    </message>
    <message>
        <source>Friend remove confirm</source>
        <translation>Remove Friend</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::FriendSearchWidget</name>
    <message>
        <source>No friends in search of a nickname.</source>
        <translation>No friend has that nickname.</translation>
    </message>
    <message>
        <source>Please re-enter Nickname.</source>
        <translation>Please try another nickname.</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::InviteChat</name>
    <message>
        <source>CREATING CHAT</source>
        <translation>NEW CHAT</translation>
    </message>
    <message>
        <source>MAKE</source>
        <translation>CREATE</translation>
    </message>
    <message>
        <source>Select user!.</source>
        <translation>Please select a friend.</translation>
    </message>
    <message>
        <source>no select</source>
        <translation>No Friend Selected</translation>
    </message>
    <message>
        <source>Select a Friend you want to add to the chat.</source>
        <translation>Select the friends you want to add to the chat.</translation>
    </message>
    <message>
        <source>There are currently no login friends.</source>
        <translation>None of your friends are online.</translation>
    </message>
    <message>
        <source>No friends in search of a nickname.</source>
        <translation>No friend has that nickname.</translation>
    </message>
    <message>
        <source>Please re-enter Nickname.</source>
        <translation>Please try another nickname.</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::InviteChatTree</name>
    <message>
        <source>No NickName</source>
        <translation>No nickname</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::LoadingWidget</name>
    <message>
        <source>Trying to online</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Maintenance in Progress.</source>
        <translation>Under maintenance.</translation>
    </message>
    <message>
        <source>loading.</source>
        <translation>Loading...</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::MyFriendTree</name>
    <message>
        <source>duplicate category. Retry.</source>
        <translation>A category with this name already exists. Please enter another name.</translation>
    </message>
    <message>
        <source>duplicate</source>
        <translation>Name Already Used</translation>
    </message>
    <message>
        <source>Release Favorite</source>
        <translation>Remove from Favorites</translation>
    </message>
    <message>
        <source>Add Favorite</source>
        <translation>Add to Favorites</translation>
    </message>
    <message>
        <source>Move Category</source>
        <translation>Move to Category</translation>
    </message>
    <message>
        <source>Copy Category</source>
        <translation>Copy to Category</translation>
    </message>
    <message>
        <source>Blocking Friend</source>
        <translation>Block Friend</translation>
    </message>
    <message>
        <source>Remove?</source>
        <translation>Remove this friend?</translation>
    </message>
    <message>
        <source>Friend remove confirm</source>
        <translation>Remove Friend</translation>
    </message>
    <message>
        <source>Invite multi chatting</source>
        <translation>Invite to Group Chat</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::MyFriendTreeHeader</name>
    <message>
        <source>Move up category</source>
        <translation>Move Category Up</translation>
    </message>
    <message>
        <source>Move down category</source>
        <translation>Move Category Down</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>New Category</translation>
    </message>
    <message>
        <source>Rename category</source>
        <translation>Rename Category</translation>
    </message>
    <message>
        <source>Remove category</source>
        <translation>Remove Category</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::ProfileWidget</name>
    <message>
        <source>No NickName</source>
        <translation>No nickname</translation>
    </message>
</context>
<context>
    <name>MemberTabDlg</name>
    <message>
        <source>show more result</source>
        <translation>Show more results</translation>
    </message>
    <message>
        <source>Two or more letters enter a nickname.</source>
        <translation>Enter at least two letters of a nickname.</translation>
    </message>
    <message>
        <source>Search for friends and add your friends to nickname.</source>
        <translation>Search members by nickname and add them as friends.</translation>
    </message>
    <message>
        <source>Corresponding to your search Nickname no QUARN Member.</source>
        <translation>No QUARN member has that nickname.</translation>
    </message>
    <message>
        <source>Only members QUARN are searched..</source>
        <translation>Only QUARN members can be found.</translation>
    </message>
    <message>
        <source>Please re-enter Nickname.</source>
        <translation>Please try another nickname.</translation>
    </message>
</context>
<context>
    <name>MyFriendTree</name>
    <message>
        <source>%1 minute ago</source>
        <translation>%1 min ago</translation>
    </message>
    <message>
        <source>%1 hour ago</source>
        <translation>%1 hr ago</translation>
    </message>
    <message>
        <source>%1 day ago</source>
        <translation>%1 d ago</translation>
    </message>
    <message>
        <source>%1 month ago</source>
        <translation>%1 mo ago</translation>
    </message>
    <message>
        <source>%1 year ago</source>
        <translation>%1 yr ago</translation>
    </message>
    <message>
        <source>10years more ago</source>
        <translation>Over 10 years ago</translation>
    </message>
    <message>
        <source>FAVORITE</source>
        <translation>FAVORITES</translation>
    </message>
    <message>
        <source>No NickName</source>
        <translation>No nickname</translation>
    </message>
</context>
<context>
    <name>QRenameEdit</name>
    <message>
        <source>FAVORITE</source>
        <translation>FAVORITES</translation>
    </message>
    <message>
        <source>You can not use category name</source>
        <translation>This name cannot be used for a category.</translation>
    </message>
    <message>
        <source>Category name is up to 20 characters.</source>
        <translation>A category name can be up to 20 characters long.</translation>
    </message>
    <message>
        <source>Max charactor over</source>
        <translation>Name Too Long</translation>
    </message>
</context>
<context>
    <name>QScreenShotPreviewDlg</name>
    <message>
        <source>TRANSFER IMAGES OF %1</source>
        <translation>PICTURE FROM %1</translation>
    </message>
</context>
</TS>
