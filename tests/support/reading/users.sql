select u.isntname,
       u.roles,
       HiRoles = Convert(int, SubString(roles, 1, 1)),
       LoRoles = Convert(int, SubString(roles, 2, 1)),
       Name = u.name,
       LoginName = l.name,
       MemberSID = u.sid,
       OwnsObjects =
         case
           when exists (select 0
                        from [shop].[dbo].sysobjects o
                        where o.uid = u.uid) then Convert(bit, 1)
           else Convert(bit, 0)
         end
from [shop].[dbo].sysusers u,
     [master].[dbo].syslogins l
where u.sid *= l.sid and
      u.islogin = 1
order by u.name